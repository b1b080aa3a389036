/*
 * Maps a sensitivity linearly onto a speed range.
 */
#include "data/DefaultSettingsPreset.h"

#include <algorithm>

namespace Project::Core {

float SensivityValueData::At(int sensitivity) const {
    const float t = std::clamp(static_cast<float>(sensitivity) / 100.0f, 0.0f, 1.0f);
    // Returns Max exactly, which the rounded sum below might miss.
    if (t >= 1) return Max;
    return Min + (Max - Min) * t;
}

}  // namespace Project::Core
