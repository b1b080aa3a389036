/*
 * Backs the field templates with the check for undeclared members, the reader for float lists and
 * the wording of JSON types in messages. Problems are reported through ReadState to the load's
 * context instead of being thrown, so reading carries on past a bad field and one load can gather
 * several errors.
 */
#include "platform/core/Reflection.h"

#include <algorithm>

namespace Engine {

std::string JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        default:
            return "an unknown value";
    }
}

// Run this after Reflect: Field records each name it is asked for, even when the member is absent,
// and before that nothing counts as declared.
void FieldReader::CheckUnknown(std::initializer_list<const char*> reserved) const {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        const std::string& key = it.key();
        if (declared_.count(key)) continue;
        if (std::any_of(reserved.begin(), reserved.end(), [&](const char* r) { return key == r; }))
            continue;
        state_.Error("unknown field \"" + key + "\"");
    }
}

// Accepts `minimum` to `n` numbers. A shorter list leaves the rest of `out` untouched: with
// minimum 3 and n 4, three numbers keep out[3] as it was.
bool ReadFloats(const Json& j, float* out, size_t n, size_t minimum, const ReadState& s) {
    if (!j.is_array() || j.size() < minimum || j.size() > n) {
        std::string count =
            minimum == n ? std::to_string(n) : std::to_string(minimum) + " or " + std::to_string(n);
        return s.Error("expected a list of " + count + " numbers, found " + JsonKind(j)), false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return s.Error("expected a list of numbers"), false;
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace Engine
