/*
 * Requests a layout pass when switched on or off, and in its step of that pass resizes its own
 * rectangle along one axis.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/RectTransform.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"

namespace Engine {

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::MarkForRebuild(this);
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::MarkForRebuild(this);
}

void ContentSizeFitter::SetLayout(int axis, LayoutRebuilder& pass) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (!rt || fit == FitMode::Unconstrained) return;
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis, pass)
                                               : LayoutUtility::GetPreferredSize(rt, axis, pass);
    // The cast relies on RectTransform::Axis numbering its axes as `axis` does, 0 for horizontal
    // and 1 for vertical.
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

}  // namespace Engine
