#pragma once
// AnimationPose: the values that clips give a hierarchy at one moment, held apart from the
// objects so that two poses can be blended (a crossfade) before they are applied.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine {

class GameObject;

class AnimationPose {
public:
    struct Entry {
        GameObject* object = nullptr;
        std::optional<Vector3> position;
        std::optional<Quaternion> rotation;
        std::optional<Vector3> scale;
        std::optional<bool> active;
        std::map<std::string, float> values;  // registered component properties
    };

    // The entry of an object, made empty on first use.
    Entry& At(GameObject* object);
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

    // From `a` (t = 0) to `b` (t = 1); a value only one side has is taken as it is.
    static AnimationPose Blend(const AnimationPose& a, const AnimationPose& b, float t);
    // Writes every value onto its object.
    void Apply() const;

private:
    std::vector<Entry> entries_;
};

}  // namespace Engine
