/*
 * Holds the part of JSON that needs no templates: turning token trees into text, and the parsing,
 * error and scalar helpers that the header's templates call. Writing runs from Emit into the
 * recursive EmitToken, which sends floats through FloatText and strings through EmitString.
 * Reading uses ParseWhole for a complete tree, then ReadFloat, Kind and Fail while the templates
 * walk it. No state is kept between calls.
 */
#include "data/JSON.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Project::Core {

namespace {

// The general format with `precision` significant digits: fixed for decimal exponents from -5
// (exclusive) up to the precision, else d.dddE+XX; trailing zeros dropped.
std::string General(float value, int precision) {
    char buffer[64];
    // The exponent form always splits into digits and exponent, provided the value is finite:
    // 1234.5 at precision 7 prints as "1.234500e+03", leaving digits "12345" and exponent 3.
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
    std::string text = buffer;
    const bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    const size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : "");
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out;
    if (exponent > -5 && exponent < precision) {
        if (exponent >= 0) {
            const size_t whole = static_cast<size_t>(exponent) + 1;
            // Trimming may have removed zeros that belong to the whole part, so they are put back:
            // 1500 has digits "15" and exponent 3, and needs two more.
            if (digits.size() <= whole) {
                out = digits + std::string(whole - digits.size(), '0');
            } else {
                out = digits.substr(0, whole) + "." + digits.substr(whole);
            }
        } else {
            // The first digit sits at the exponent's place, so 0.05, with exponent -2, gets one
            // zero after the point.
            out = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        }
    } else {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += exp;
    }
    return negative ? "-" + out : out;
}

void EmitString(const std::string& text, std::string& out) {
    // The replace handler substitutes invalid UTF-8, where the default one would throw and lose
    // the whole text.
    out += OrderedJson(text).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

void EmitToken(const OrderedJson& token, bool indented, int depth, std::string& out) {
    auto newline = [&](int level) {
        if (!indented) return;
        out += '\n';
        out.append(static_cast<size_t>(level) * 2, ' ');
    };
    switch (token.type()) {
        case OrderedJson::value_t::object: {
            if (token.empty()) {
                out += "{}";
                return;
            }
            out += '{';
            bool first = true;
            for (auto it = token.begin(); it != token.end(); ++it) {
                if (!first) out += ',';
                first = false;
                newline(depth + 1);
                EmitString(it.key(), out);
                out += indented ? ": " : ":";
                EmitToken(it.value(), indented, depth + 1, out);
            }
            newline(depth);
            out += '}';
            return;
        }
        case OrderedJson::value_t::array: {
            if (token.empty()) {
                out += "[]";
                return;
            }
            out += '[';
            for (size_t i = 0; i < token.size(); ++i) {
                if (i) out += ',';
                newline(depth + 1);
                EmitToken(token[i], indented, depth + 1, out);
            }
            newline(depth);
            out += ']';
            return;
        }
        case OrderedJson::value_t::number_float: {
            // The tree holds floats widened to double; narrowing first lets 0.2f print as 0.2 and
            // not as 0.20000000298.
            const float value = static_cast<float>(token.get<double>());
            const std::string text = JSON::FloatText(value);
            // JSON has no literal for NaN or the infinities, so they are written as quoted names,
            // which ReadFloat accepts.
            if (std::isfinite(value))
                out += text;
            else
                EmitString(text, out);
            return;
        }
        case OrderedJson::value_t::string:
            EmitString(token.get_ref<const std::string&>(), out);
            return;
        default:
            out += token.dump();
            return;
    }
}

}  // namespace

std::string JSON::FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string text = General(value, 7);
    // Seven digits turn 16777216 into 1.677722E+07, which reads back as 16777220, so nine are used
    // and give "16777216".
    if (std::strtof(text.c_str(), nullptr) != value) text = General(value, 9);
    // Without a point or exponent the text would parse as an integer token, so "5" becomes "5.0".
    if (text.find_first_of(".E") == std::string::npos) text += ".0";
    return text;
}

std::string JSON::Emit(const OrderedJson& tree, bool indented) {
    std::string out;
    EmitToken(tree, indented, 0, out);
    return out;
}

OrderedJson JSON::ParseWhole(const std::string& text) {
    try {
        return OrderedJson::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Rethrown as JsonError, so that callers have one exception type to catch.
        throw JsonError(e.what());
    }
}

void JSON::Fail(const std::string& path, const std::string& message) {
    throw JsonError(path.empty() ? message : path + ": " + message);
}

std::string JSON::Kind(const OrderedJson& token) {
    // Integers also satisfy is_number, so they must be tested first to get their own wording.
    if (token.is_number_integer()) return "an integer";
    if (token.is_number()) return "a number";
    if (token.is_boolean()) return "true/false";
    if (token.is_string()) return "text";
    if (token.is_array()) return "an array";
    if (token.is_object()) return "an object";
    return "null";
}

float JSON::ReadFloat(const OrderedJson& token, const std::string& path) {
    if (token.is_number()) return token.get<float>();
    if (token.is_string()) {
        const std::string& text = token.get_ref<const std::string&>();
        if (text == "NaN") return std::nanf("");
        if (text == "Infinity") return INFINITY;
        if (text == "-Infinity") return -INFINITY;
    }
    // Fail does not return, so no value is needed after it; other strings, even "1.5", end here.
    Fail(path, "expected a number, found " + Kind(token));
}

bool JSON::BoolConverter::ReadJson(const OrderedJson& token) {
    // The token's value as text: literals read "True"/"False", numbers their digits.
    std::string text;
    if (token.is_string())
        text = token.get<std::string>();
    else if (token.is_number_integer())
        text = token.dump();
    else if (token.is_number_float())
        text = General(token.get<float>(), 15);
    // The number 1.0 also reads as true, because General drops the trailing zeros and leaves "1".
    return text == "1";
}

bool JSON::DataAssetConverter::CanConvert(std::type_index type) {
    const Engine::TypeInfo* info = Engine::TypeRegistry::Find(type);
    // ReadJson and Populate check the same two conditions before they call create.
    return info && info->create;
}

}  // namespace Project::Core
