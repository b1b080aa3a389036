#pragma once
// RatioFitter: keeps its own object's width ÷ height at `aspectRatio`.
// - WidthControlsHeight / HeightControlsWidth: the height follows the width, or the reverse.
// - FitInParent: the largest rectangle of that ratio inside the parent, centred (letterboxed).
// - EnvelopeParent: the smallest one that covers the parent, centred (cropped).
// The two parent modes take over the anchors (the parent's corners) and the position.
// A ratio that is not positive reads as 1.
#include "platform/core/Behaviour.h"

namespace Engine {

class LayoutRebuilder;

class RatioFitter : public Behaviour {
public:
    enum class AspectMode {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4
    };

    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;

    // Its step of a layout pass (LayoutRebuilder).
    void SetLayout(int axis, LayoutRebuilder& pass);

    template <class V>
    void Reflect(V& v) {
        v.Field("aspectMode", aspectMode);
        v.Field("aspectRatio", aspectRatio);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
