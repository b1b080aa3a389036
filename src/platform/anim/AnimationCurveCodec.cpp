/*
 * Converts curves between JSON and keyframes. Reading checks the whole list before assigning the
 * result, so a failed read leaves the caller's curve unchanged.
 */
#include "platform/anim/AnimationCurveCodec.h"

#include <cmath>

#include "platform/core/Reflection.h"

namespace Engine {

bool FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& v, const ReadState& s) {
    const Json* list = &j;
    if (j.is_object()) {
        // Extra members are reported before a missing "keys", so a misspelt "keys" is named in the
        // error.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "keys")
                return s.Error("unknown member \"" + it.key() + "\" of a curve"), false;
        auto keys = j.find("keys");
        if (keys == j.end()) return s.Error("a curve needs \"keys\""), false;
        list = &*keys;
    }
    if (!list->is_array())
        return s.Error("expected a curve (a list of keys), found " + JsonKind(*list)), false;
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < list->size(); ++i) {
        // The zeros stand in for omitted tangents: [1, 2] becomes time 1, value 2 and flat slopes.
        float k[4] = {0, 0, 0, 0};
        ReadState at{s.context, s.where + ", key " + std::to_string(i)};
        if (!ReadFloats((*list)[i], k, 4, 2, at)) return false;
        if ((*list)[i].size() == 3)
            return at.Error("a key is [time, value] or [time, value, in, out]"), false;
        // Only time and value are tested, since an infinite tangent has a meaning: Evaluate treats
        // it as a step.
        if (!std::isfinite(k[0]) || !std::isfinite(k[1]))
            return at.Error("time and value must be finite"), false;
        keys.push_back({k[0], k[1], k[2], k[3]});
    }
    v = AnimationCurve(std::move(keys));
    return true;
}
// Writes the object form with four numbers per key, even where the tangents are flat.
Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& v) {
    Json keys = Json::array();
    for (const Keyframe& k : v.keys())
        keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    return Json{{"keys", keys}};
}

}  // namespace Engine
