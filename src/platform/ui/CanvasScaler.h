#pragma once
// CanvasScaler: decides the scale of the canvas on its object, that is how many screen pixels
// one canvas unit covers.
//
// - ConstantPixelSize: `scaleFactor` times the screen's dpi over 96, so a 64-unit button is
//   64 px at 96 dpi and 128 px at 192 dpi (`--dpi`).
// - ScaleWithScreenSize: the canvas behaves as if the screen were `referenceResolution`. With
//   MatchWidthOrHeight the width ratio and the height ratio are blended by `matchWidthOrHeight`
//   (0: width, 1: height) in log space, so that halving one side and doubling the other at 0.5
//   keeps the scale at 1; Expand takes the smaller ratio (the whole reference fits), Shrink the
//   larger. The screen's pixels already carry its density, so dpi plays no part here.
// A scale below 0.01, or a reference size that is not positive, reads as 0.01 or 1.
#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"

namespace Engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;

    // The canvas scale for a screen of this size and density.
    float ScaleFor(int screenWidth, int screenHeight, float dpi) const;

    template <class V>
    void Reflect(V& v) {
        v.Field("uiScaleMode", uiScaleMode);
        v.Field("scaleFactor", scaleFactor);
        v.Field("referenceResolution", referenceResolution);
        v.Field("screenMatchMode", screenMatchMode);
        v.Field("matchWidthOrHeight", matchWidthOrHeight);
    }
};

}  // namespace Engine
