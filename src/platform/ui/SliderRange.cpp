#include "platform/ui/SliderRange.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace Engine::UI {

float SliderRange::Clamp(float value) const {
    const float lo = Mathf::Min(minValue, maxValue), hi = Mathf::Max(minValue, maxValue);
    if (std::isnan(value)) value = minValue;
    value = Mathf::Clamp(value, lo, hi);
    if (!wholeNumbers) return value;
    float rounded = std::round(value);
    // Rounding may leave the range; a range with no whole number in it keeps the value as clamped.
    if (rounded < lo) rounded = std::ceil(lo);
    if (rounded > hi) rounded = std::floor(hi);
    return rounded < lo || rounded > hi ? value : rounded;
}

float SliderRange::Normalized(float value) const {
    if (minValue == maxValue) return 0;
    return Mathf::Clamp01((value - minValue) / (maxValue - minValue));
}

float SliderRange::FromNormalized(float normalized) const {
    if (std::isnan(normalized)) normalized = 0;
    return Clamp(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(normalized)));
}

}  // namespace Engine::UI
