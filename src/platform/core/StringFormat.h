#pragma once
// StringFormat("Hello {0}, {1}!", name, 3): numbered placeholders, as log and table texts use.
// "{{" and "}}" stand for braces; a placeholder with no argument is left as it stands.
//
// A number may carry a format after a colon: "{0:F2}" prints it fixed-point with 2 decimals
// (F0 to F9; a bare "F" is F2), rounded half away from zero, so StringFormat("FPS: {0:F2}",
// 29.999) is "FPS: 30.00". Not-a-number prints "NaN", infinities "Infinity" and "-Infinity".
// A format that is not understood is shown as it stands ("{0:Q}"); on text it is ignored.
// "{0}" of a number prints it as a stream would (29.999 → "29.999").
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

// One argument: its text, and its value when it is a number.
struct FormatArg {
    std::string text;
    bool isNumber = false;
    double number = 0;
};

std::string FormatWithArgs(const std::string& format, const std::vector<FormatArg>& args);
std::string FormatWithArgs(const std::string& format, const std::vector<std::string>& args);

// A number fixed-point with `decimals` digits after the point (0 to 9).
std::string FormatFixed(double value, int decimals);

template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<T, std::string>) {
        return std::string(value);
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

template <class T>
FormatArg ToFormatArg(const T& value) {
    FormatArg arg{ToText(value)};
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) {
        arg.isNumber = true;
        arg.number = double(value);
    }
    return arg;
}

template <class... Args>
std::string StringFormat(const std::string& format, const Args&... args) {
    return FormatWithArgs(format, std::vector<FormatArg>{ToFormatArg(args)...});
}

}  // namespace Engine
