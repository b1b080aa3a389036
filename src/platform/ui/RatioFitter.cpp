/*
 * Sizes a rectangle from its own other side or from its parent, as one step of a layout pass, and
 * asks for a new pass whenever it is switched on or off.
 */
#include "platform/ui/RatioFitter.h"

#include "platform/core/RectTransform.h"
#include "platform/ui/LayoutRebuilder.h"

namespace Engine {

void RatioFitter::OnEnable() {
    LayoutRebuilder::MarkForRebuild(this);
}

void RatioFitter::OnDisable() {
    LayoutRebuilder::MarkForRebuild(this);
}

void RatioFitter::SetLayout(int axis, LayoutRebuilder&) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    const float ratio = aspectRatio > 0 ? aspectRatio : 1;
    using A = RectTransform::Axis;
    switch (aspectMode) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight:
            // Waits for the second axis, when this pass has settled the width.
            if (axis == 1) rt->SetSizeWithCurrentAnchors(A::Vertical, rt->rect().width / ratio);
            return;
        case AspectMode::HeightControlsWidth:
            // Widths are placed first, so this uses the height the rectangle has at that moment.
            if (axis == 0) rt->SetSizeWithCurrentAnchors(A::Horizontal, rt->rect().height * ratio);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            auto* parent = dynamic_cast<RectTransform*>(rt->parent());
            if (!parent) return;
            // Runs on both axes, because the parent's height may still change after the first.
            const Vector2 size = parent->rect().size();
            rt->SetAnchorMin(Vector2::zero());
            rt->SetAnchorMax(Vector2::one());
            rt->SetAnchoredPosition(Vector2::zero());
            // Stretched to the parent, so the size delta is the difference from its size.
            Vector2 delta = Vector2::zero();
            // With a 400 by 200 parent and ratio 1, the parent is wider. Fitting sets delta.x to
            // 200 - 400 = -200, giving 200 by 200; enveloping sets delta.y to 400 - 200 = 200,
            // giving 400 by 400.
            const bool parentWider = size.y * ratio < size.x;
            if (parentWider == (aspectMode == AspectMode::FitInParent))
                delta.x = size.y * ratio - size.x;
            else
                delta.y = size.x / ratio - size.y;
            rt->SetSizeDelta(delta);
            return;
        }
    }
}

}  // namespace Engine
