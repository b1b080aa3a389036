/*
 * Computes tween progress from a clamped time with closed formulas, keeping no state.
 */
#include "platform/ui/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OutBack: {
            constexpr float kOvershoot = 1.70158f;  // about a tenth past the end
            const float u = t - 1;
            // u runs from -1 to 0, so the start is 1 - 2.70158 + 1.70158 = 0 and the end is 1.
            return 1 + (kOvershoot + 1) * u * u * u + kOvershoot * u * u;
        }
        case Ease::OutElastic: {
            // Returns the ends exactly, since at t = 1 the formula gives about 1.0005 and the
            // tween would rest off its target.
            if (t <= 0 || t >= 1) return t;
            constexpr float kPeriod = 2 * std::numbers::pi_v<float> / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kPeriod) + 1;
        }
    }
    return t;
}

}  // namespace Engine
