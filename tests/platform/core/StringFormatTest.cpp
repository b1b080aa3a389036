// Numbered placeholders and their number formats, as labels and logs print them.
#include "platform/core/StringFormat.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Engine;

namespace {

TEST(StringFormat, FormatsNumbersAndLeavesWhatItCannotReadAsItStands) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        // The result is computed while the table is built, so each row shows the call beside its
        // text.
        std::string got, expected;
    };
    // Halves round away from zero: 2.5 gives 3, -0.25 gives -0.3 and 12.25 gives 12.3. A value
    // that rounds to zero loses its minus sign, as -0.001 does. F without digits means two
    // decimals; F9 is accepted and F10 is not. The row with 1e300 checks the length instead of the
    // text: 301 digits, the point and two decimals make 304 characters.
    const Case cases[] = {
        {StringFormat("FPS: {0:F2}", 29.999), "FPS: 30.00"},
        {StringFormat("{0:F2}", 29.999f), "30.00"},
        {StringFormat("{0:F0}", 2.5), "3"},
        {StringFormat("{0:F1}", -0.25), "-0.3"},
        {StringFormat("{0:F2}", -12.345678), "-12.35"},
        {StringFormat("{0:F2}", -0.001), "0.00"},
        {StringFormat("{0:F9}", 1.0 / 3), "0.333333333"},
        {StringFormat("{0:F}", 1.5), "1.50"},
        {StringFormat("{0:f3}", 7), "7.000"},
        {StringFormat("{0:F2}", 1e20), "100000000000000000000.00"},
        {StringFormat("{0:F2}", 1e300).size() == 304 ? "ok" : "bad", "ok"},
        {StringFormat("{0:F2} {1:F2} {2:F2}", nan, inf, -inf), "NaN Infinity -Infinity"},
        {StringFormat("{0:F1} MiB of {1}", 12.25, 64), "12.3 MiB of 64"},
        // {0} of a number prints as before.
        {StringFormat("{0}", 29.999), "29.999"},
        {StringFormat("{0} {1}", 0.1f, 42), "0.1 42"},
        // Specifiers not understood, and text, stay readable.
        {StringFormat("{0:Q}", 1.5), "{0:Q}"},
        {StringFormat("{0:F10}", 1.5), "{0:F10}"},
        {StringFormat("{0:Fx}", 1.5), "{0:Fx}"},
        {StringFormat("{0:}", 1.5), "{0:}"},
        {StringFormat("{0:F2}", "abc"), "abc"},
        {StringFormat("{1:F2}", 1.5), "{1:F2}"},
        {StringFormat("{0:F2", 1.5), "{0:F2"},
        {StringFormat("{:F2}", 1.5), "{:F2}"},
        {StringFormat("{99999999999999999999999}", 1), "{99999999999999999999999}"},
        {StringFormat("{{0:F2}} {0:F2}", 1), "{0:F2} 1.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(StringFormat, TextArgumentsFormatAsBefore) {
    EXPECT_EQ(FormatWithArgs("{1}-{0}", std::vector<std::string>{"a", "b"}), "b-a");
    // The argument is text even though it looks like a number, so F2 does not turn 1.5 into 1.50.
    EXPECT_EQ(FormatWithArgs("{0:F2}", std::vector<std::string>{"1.5"}), "1.5");
}

}  // namespace
