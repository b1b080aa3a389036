#pragma once
// HorizontalOrVerticalLayoutGroup: what the horizontal and vertical groups share. Children are
// placed in sibling order along the main axis, `spacing` apart. Along each axis:
// - `childControlWidth`/`childControlHeight`: the group sizes the children from their minimum,
//   preferred and flexible sizes (LayoutUtility); off, each keeps its own size.
// - `childForceExpandWidth`/`childForceExpandHeight`: every child counts as flexible (at least
//   1), so the children share all the space; off, a group whose children are not flexible
//   places them as a block by `childAlignment`.
// On the main axis the children get their minimum sizes when the group is smaller than their
// sum, their preferred sizes blended in as it grows, then the rest of the space in proportion to
// their flexible sizes. Across it, each child is as wide as the group allows between its minimum
// and (flexible: the group's, else its preferred) size, and aligned within that.
#include "platform/ui/LayoutGroup.h"

namespace Engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    template <class V>
    void Reflect(V& v) {
        LayoutGroup::Reflect(v);
        v.Field("spacing", spacing);
        v.Field("childControlWidth", childControlWidth);
        v.Field("childControlHeight", childControlHeight);
        v.Field("childForceExpandWidth", childForceExpandWidth);
        v.Field("childForceExpandHeight", childForceExpandHeight);
    }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void CalculateLayoutInput(int axis, LayoutRebuilder& pass) override;
    void SetLayout(int axis, LayoutRebuilder& pass) override;

private:
    struct ChildSizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    ChildSizes SizesOf(RectTransform* child, int axis, LayoutRebuilder& pass) const;
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool expands(int axis) const {
        return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    }

    bool vertical_;
};

}  // namespace Engine
