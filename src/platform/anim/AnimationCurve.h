#pragma once
// AnimationCurve: a float over time given by keyframes. Between two keys the value follows a
// cubic Hermite segment shaped by the first key's out-tangent and the second key's in-tangent;
// before the first key and after the last the curve holds the end value. An infinite tangent
// makes the segment a step that holds the earlier key's value.
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), starting and ending at rest.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The same value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    // The value at time t; 0 for a curve without keys.
    float Evaluate(float t) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // Inserts in time order; returns the key's index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    // Time of the last key (0 without keys).
    float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

    bool operator==(const AnimationCurve& other) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace Engine
