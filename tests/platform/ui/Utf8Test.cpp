// Text from outside decodes whatever its bytes: each bad sequence is one replacement character
// and the good text around it survives.
#include <gtest/gtest.h>

#include "platform/ui/Utf8.h"

using namespace Engine;

TEST(Utf8, DecodesWellFormedAndReplacesEachBadSequence) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    const std::u32string r(1, kReplacementCharacter);
    const Case cases[] = {
        {"ascii", "Hi!", U"Hi!"},
        {"cyrillic", "Привет", U"Привет"},
        {"cjk and emoji", "猫\xF0\x9F\x98\x80", U"猫\U0001F600"},
        {"stray continuation",
         "a\x80"
         "b",
         U"a" + r + U"b"},
        {"bad lead bytes", "\xC0\xC1\xF5\xFF", r + r + r + r},
        {"truncated at end", "ok\xE2\x82", U"ok" + r},
        {"truncated by ascii",
         "\xE2\x82"
         "A",
         r + U"A"},
        {"overlong slash", "\xE0\x80\xAF", r},
        {"surrogate", "\xED\xA0\x80", r},
        {"past U+10FFFF", "\xF4\x90\x80\x80", r},
        {"empty", "", U""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.name;
}
