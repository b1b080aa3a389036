#pragma once
// SliderRange: the values a slider may take and their place along its track. A value is clamped
// to [minValue, maxValue] (either may be the larger) and, with wholeNumbers, rounded to the
// nearest integer inside the range. The normalized value runs 0..1 from minValue to maxValue; an
// empty range (minValue == maxValue) sits at 0.
namespace Engine::UI {

struct SliderRange {
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;

    float Clamp(float value) const;
    float Normalized(float value) const;
    // The value at a fraction of the track (clamped to 0..1 first).
    float FromNormalized(float normalized) const;
};

}  // namespace Engine::UI
