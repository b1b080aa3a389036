/*
 * Expands numbered placeholders in one pass from left to right, copying whatever it cannot resolve
 * unchanged. The overload for plain strings wraps them as non-numeric arguments and hands over to
 * the main one, which passes specifiers to ApplySpecifier and, for numbers, on to FormatFixed.
 * Inserted text is not scanned again, so braces inside an argument stay literal.
 */
#include "platform/core/StringFormat.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace Engine {

namespace {

// The text of an argument under a format specifier; false when the specifier is not understood.
bool ApplySpecifier(const FormatArg& arg, const std::string& spec, std::string* out) {
    // Checked before the kind of argument, so text under "F3" prints as it is, but under "Q" its
    // placeholder stays. "F10" is refused too: one digit at most.
    if (spec.empty() || (spec[0] != 'F' && spec[0] != 'f') || spec.size() > 2) return false;
    int decimals = 2;
    if (spec.size() == 2) {
        if (!std::isdigit(static_cast<unsigned char>(spec[1]))) return false;
        decimals = spec[1] - '0';
    }
    *out = arg.isNumber ? FormatFixed(arg.number, decimals) : arg.text;
    return true;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    decimals = decimals < 0 ? 0 : decimals > 9 ? 9 : decimals;
    // Rounding half away from zero, as people expect of 0.125 at two decimals.
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (!std::isfinite(rounded)) rounded = value;  // too large to scale: already whole
    if (rounded == 0) rounded = 0;                 // no "-0.00"
    // The largest double has 309 digits before the point; with sign, point, 9 decimals and
    // terminator that makes 321 characters.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    return buffer;
}

std::string FormatWithArgs(const std::string& format, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces come before placeholders, so "{{0}}" gives "{0}" whatever the arguments
        // are.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const size_t close = format.find('}', i);
            // npos is the largest size_t, so a missing colon, or one beyond the closing brace,
            // loses the comparison below and the index ends at the brace.
            const size_t colon = close == std::string::npos ? close : format.find(':', i);
            const size_t indexEnd = colon < close ? colon : close;
            // One to eight digits, which keeps std::stoul within range.
            bool digits = close != std::string::npos && indexEnd > i + 1 && indexEnd - i <= 9;
            for (size_t k = i + 1; digits && k < indexEnd; ++k)
                digits = std::isdigit(static_cast<unsigned char>(format[k])) != 0;
            if (digits) {
                const size_t index = std::stoul(format.substr(i + 1, indexEnd - i - 1));
                std::string text;
                if (index < args.size()) {
                    if (indexEnd == close) {
                        out += args[index].text;
                        i = close;
                        continue;
                    }
                    if (ApplySpecifier(args[index], format.substr(colon + 1, close - colon - 1),
                                       &text)) {
                        out += text;
                        i = close;
                        continue;
                    }
                }
            }
        }
        // Only this one character is copied, so a later placeholder still works: "{x{0}" with the
        // argument "a" gives "{xa".
        out += c;
    }
    return out;
}

std::string FormatWithArgs(const std::string& format, const std::vector<std::string>& args) {
    std::vector<FormatArg> wrapped;
    wrapped.reserve(args.size());
    for (const std::string& text : args)
        wrapped.push_back(FormatArg{text});
    return FormatWithArgs(format, wrapped);
}

}  // namespace Engine
