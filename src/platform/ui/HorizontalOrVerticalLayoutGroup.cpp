/*
 * Places children in a line and computes the sizes the group asks for, with one code path for rows
 * and columns. Each axis is either the main one, where sizes add up, or the one across, where the
 * largest child decides. The layout step reads back the totals stored by the input step for the
 * same axis, so that step must run first. Both get each child's sizes from the same helper, which
 * keeps totals and placement in agreement.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/core/RectTransform.h"
#include "platform/ui/LayoutUtility.h"

namespace Engine {

// A child the group does not control has its current size as both minimum and preferred, so
// blending cannot change its slot. Force-expand raises the flexible weight to at least 1 but keeps
// a larger one.
HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(
    RectTransform* child, int axis, LayoutRebuilder& pass) const {
    ChildSizes s;
    if (controls(axis)) {
        s.min = LayoutUtility::GetMinSize(child, axis, pass);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis, pass);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis, pass);
    } else {
        s.min = s.preferred = child->rect().size()[axis];
    }
    if (expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis, LayoutRebuilder& pass) {
    const float pad = float(Padding(axis));
    // True when this axis is not the stacking one: a vertical group on axis 0, or a horizontal
    // group on axis 1.
    const bool across = vertical_ != (axis == 1);
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    const std::vector<RectTransform*> children = LayoutChildren(pass);
    for (RectTransform* child : children) {
        const ChildSizes s = SizesOf(child, axis, pass);
        if (across) {
            totalMin = std::max(totalMin, s.min + pad);
            totalPreferred = std::max(totalPreferred, s.preferred + pad);
            totalFlexible = std::max(totalFlexible, s.flexible);
        } else {
            totalMin += s.min + spacing;
            totalPreferred += s.preferred + spacing;
            totalFlexible += s.flexible;
        }
    }
    // The loop adds a gap after every child, so the last is taken back; with no children there is
    // none to remove.
    if (!across && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetLayoutInput(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis, LayoutRebuilder& pass) {
    const float size = rectTransform()->rect().size()[axis];
    const float alignment = AlignmentOnAxis(axis);
    const bool across = vertical_ != (axis == 1);
    const std::vector<RectTransform*> children = LayoutChildren(pass);
    if (across) {
        const float inner = size - float(Padding(axis));
        for (RectTransform* child : children) {
            const ChildSizes s = SizesOf(child, axis, pass);
            // With size 200, padding 20, minimum 50 and preferred 120, a rigid child gets 120 and
            // a flexible one the inner 180. The minimum wins even when it exceeds the inner space.
            const float space = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            const float start = StartOffset(axis, space);
            if (controls(axis))
                SetChildAlongAxis(child, axis, start, space);
            else
                SetChildAlongAxis(child, axis,
                                  start + (space - child->rect().size()[axis]) * alignment);
        }
        return;
    }
    float position = float(axis == 0 ? padding.left : padding.top);
    float perFlexible = 0;
    // Space beyond the preferred total goes one way or the other: with no flexible weight it
    // shifts the whole block by alignment, otherwise it is divided per unit of weight. Padding is
    // subtracted for StartOffset because that adds it again.
    const float surplus = size - preferredSize(axis);
    if (surplus > 0) {
        if (flexibleSize(axis) == 0)
            position = StartOffset(axis, preferredSize(axis) - float(Padding(axis)));
        else if (flexibleSize(axis) > 0)
            perFlexible = surplus / flexibleSize(axis);
    }
    float blend = 0;
    // Equal totals would divide by zero, and need no blend. For a minimum of 100, a preferred size
    // of 200 and a size of 150 the blend is 0.5, so a child ranging from 40 to 80 gets 60.
    if (minSize(axis) != preferredSize(axis))
        blend =
            std::clamp((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        const ChildSizes s = SizesOf(child, axis, pass);
        const float childSize = s.min + (s.preferred - s.min) * blend + s.flexible * perFlexible;
        if (controls(axis))
            SetChildAlongAxis(child, axis, position, childSize);
        else
            SetChildAlongAxis(child, axis,
                              position + (childSize - child->rect().size()[axis]) * alignment);
        // Advances by the computed slot, even when an uncontrolled child keeps another size and is
        // only aligned inside it.
        position += childSize + spacing;
    }
}

}  // namespace Engine
