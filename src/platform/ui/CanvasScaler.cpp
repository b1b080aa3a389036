/*
 * Derives one canvas scale from the screen's size and density; the result is finite and at least
 * 0.01 in both modes.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kMinScale = 0.01f;
constexpr float kReferenceDpi = 96;
}  // namespace

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight, float dpi) const {
    float scale = 1;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        const float density = dpi > 0 && std::isfinite(dpi) ? dpi / kReferenceDpi : 1.0f;
        scale = scaleFactor * density;
    } else if (referenceResolution.x > 0 && referenceResolution.y > 0 && screenWidth > 0 &&
               screenHeight > 0) {
        const float byWidth = static_cast<float>(screenWidth) / referenceResolution.x;
        const float byHeight = static_cast<float>(screenHeight) / referenceResolution.y;
        switch (screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
                // Blending logarithms averages the ratios as factors: 0.5 and 2 have logs -1 and
                // 1, so t = 0.5 gives 1, where a plain average would give 1.25.
                scale = std::exp2(std::lerp(std::log2(byWidth), std::log2(byHeight), t));
                break;
            }
            case ScreenMatchMode::Expand:
                scale = std::min(byWidth, byHeight);
                break;
            case ScreenMatchMode::Shrink:
                scale = std::max(byWidth, byHeight);
                break;
        }
    }
    // The finite test must come first, because std::max would pass a NaN through; infinities and
    // NaN become 1, negative scales 0.01.
    return std::isfinite(scale) ? std::max(scale, kMinScale) : 1.0f;
}

}  // namespace Engine
