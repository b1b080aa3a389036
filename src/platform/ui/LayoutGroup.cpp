/*
 * Supplies what the concrete groups build on: choosing the children that take part, turning
 * alignment into offsets, storing the computed sizes and writing child rectangles. Switching a
 * group on or off marks the layout for a rebuild. A derived group stores its sizes per axis in one
 * step and can read them back when it places children.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"

namespace Engine {

void LayoutGroup::OnEnable() {
    LayoutRebuilder::MarkForRebuild(this);
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::MarkForRebuild(this);
}

RectTransform* LayoutGroup::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

// A child without a RectTransform is skipped like one unknown to the pass. A disabled
// LayoutElement cannot exclude its object.
std::vector<RectTransform*> LayoutGroup::LayoutChildren(const LayoutRebuilder& pass) const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        // Inactive children are not among the pass's objects.
        const LayoutSources* sources = rt ? pass.SourcesOf(rt) : nullptr;
        if (!sources) continue;
        const LayoutElement* e = sources->element;
        if (e && e->enabled() && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

// Reads the anchor as a 3 by 3 grid, row by row: value 5 is column 2 and row 1, giving 1
// horizontally and 0.5 vertically.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return (axis == 0 ? a % 3 : a / 3) * 0.5f;
}

// With 300 available, a block of 200 and padding of 10 on each side, the surplus is 80, so
// centring starts at 10 + 40 = 50. A block that is too large makes the surplus negative, and
// centring then spills over both edges.
float LayoutGroup::StartOffset(int axis, float size) const {
    const float available = rectTransform()->rect().size()[axis];
    const float surplus = available - (size + float(Padding(axis)));
    return float(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInput(float min, float preferred, float flexible, int axis) {
    min_[axis] = min;
    preferred_[axis] = preferred;
    flexible_[axis] = flexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position, float size) {
    child->SetInsetAndSizeFromParentEdge(
        axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, child->rect().size()[axis]);
}

}  // namespace Engine
