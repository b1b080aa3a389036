#pragma once
// GridLayoutGroup: places its object's children in cells of `cellSize`, `spacing` apart, filling
// rows first (startAxis Horizontal) or columns first (Vertical) from `startCorner`. The number of
// columns is what fits in the width (Flexible), `constraintCount` columns (FixedColumnCount) or as
// many columns as `constraintCount` rows need (FixedRowCount); a partly filled grid is aligned as
// a block by `childAlignment`. Every child takes the cell's size.
//
// It asks its parent for the width of its columns (Flexible: at least one, preferably a square
// grid's) and for the height of the rows its children need at its width, so a ContentSizeFitter
// lets a scroll view's content grow with its tiles.
#include "platform/math/Vector2.h"
#include "platform/ui/LayoutGroup.h"

namespace Engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // below 1 reads as 1

    void CalculateLayoutInput(int axis, LayoutRebuilder& pass) override;
    void SetLayout(int axis, LayoutRebuilder& pass) override;

    template <class V>
    void Reflect(V& v) {
        LayoutGroup::Reflect(v);
        v.Field("cellSize", cellSize);
        v.Field("spacing", spacing);
        v.Field("startCorner", startCorner);
        v.Field("startAxis", startAxis);
        v.Field("constraint", constraint);
        v.Field("constraintCount", constraintCount);
    }

private:
    int count() const { return constraintCount < 1 ? 1 : constraintCount; }
    // How many cells fit along an axis of the rectangle (at least 1).
    int CellsThatFit(int axis) const;
};

}  // namespace Engine
