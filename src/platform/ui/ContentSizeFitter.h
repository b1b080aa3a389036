#pragma once
// ContentSizeFitter: sizes its own object to what its content asks (LayoutUtility: its layout
// group's children, its label), per axis: Unconstrained leaves the size alone, MinSize and
// PreferredSize set it to the minimum or preferred size. With a grid or vertical group, a scroll
// view's content grows as tiles are added. The size grows about the pivot.
#include "platform/core/Behaviour.h"

namespace Engine {

class LayoutRebuilder;

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Its step of a layout pass (LayoutRebuilder).
    void SetLayout(int axis, LayoutRebuilder& pass);

    template <class V>
    void Reflect(V& v) {
        v.Field("horizontalFit", horizontalFit);
        v.Field("verticalFit", verticalFit);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
