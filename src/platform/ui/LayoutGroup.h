#pragma once
// LayoutGroup: the base of the components that place their object's children (horizontal,
// vertical and grid groups). Children that are inactive, or carry an enabled LayoutElement with
// `ignoreLayout`, are left out and leave no gap. `padding` is kept clear inside the edges;
// `childAlignment` places the children as a block when they do not fill the rectangle.
//
// A group places a child by anchoring it to its own top-left corner (SetInsetAndSizeFromParentEdge
// from the left and top edges), so the child's anchors and position belong to the group. Sizes
// are canvas units. Axis 0 is horizontal, 1 vertical.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextLayout.h"

namespace Engine {

class LayoutRebuilder;
class RectTransform;

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The sizes this group asks of its own parent, as the last pass computed them.
    float minSize(int axis) const { return min_[axis]; }
    float preferredSize(int axis) const { return preferred_[axis]; }
    // -1: the group offers no flexible size.
    float flexibleSize(int axis) const { return flexible_[axis]; }

    // The two steps of a pass (LayoutRebuilder): compute the sizes asked along an axis from the
    // children's, then place and size the children along it.
    virtual void CalculateLayoutInput(int axis, LayoutRebuilder& pass) = 0;
    virtual void SetLayout(int axis, LayoutRebuilder& pass) = 0;

    template <class V>
    void Reflect(V& v) {
        v.Field("padding", padding);
        v.Field("childAlignment", childAlignment);
    }

protected:
    LayoutGroup() = default;
    void OnEnable() override;
    void OnDisable() override;

    RectTransform* rectTransform() const;
    // The children that take part, in sibling order.
    std::vector<RectTransform*> LayoutChildren(const LayoutRebuilder& pass) const;
    // Where a block of `size` (without padding) starts along an axis, from the left or top edge.
    float StartOffset(int axis, float size) const;
    // The alignment's fraction along an axis: 0 left/top, 0.5 centre, 1 right/bottom.
    float AlignmentOnAxis(int axis) const;
    int Padding(int axis) const { return axis == 0 ? padding.horizontal() : padding.vertical(); }
    void SetLayoutInput(float min, float preferred, float flexible, int axis);
    // Places a child `position` from the left (axis 0) or top (axis 1) edge, `size` long.
    static void SetChildAlongAxis(RectTransform* child, int axis, float position, float size);
    // The same, keeping the child's own size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float position);

private:
    float min_[2] = {0, 0}, preferred_[2] = {0, 0}, flexible_[2] = {-1, -1};
};

}  // namespace Engine
