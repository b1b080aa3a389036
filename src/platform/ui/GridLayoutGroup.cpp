/*
 * Lays children out in equal cells over a pass that handles width before height. The width step
 * reports column sizes and sets only the children's widths; the height step derives rows from the
 * settled width, then places every child on both axes. Row and column counts come from the
 * constraint or from how many cells fit, and the block they form is aligned as a whole.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/RectTransform.h"

namespace Engine {

namespace {

// Rounds up for non-negative a and positive b: 7 children in lines of 3 give (7 + 3 - 1) / 3 = 3
// lines.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

}  // namespace

// n cells have only n - 1 gaps, so one spacing is added to the room before dividing. With size
// 320, no padding, cells of 100 and spacing 10, 330 / 110 gives 3; without the addition it would
// give 2. A step of zero or less sets no limit.
int GridLayoutGroup::CellsThatFit(int axis) const {
    const float step = cellSize[axis] + spacing[axis];
    if (step <= 0) return INT_MAX;
    const float size = rectTransform()->rect().size()[axis];
    // A hair of slack so that an exact fit is not lost to rounding.
    return std::max(1,
                    int(std::floor((size - float(Padding(axis)) + spacing[axis] + 0.001f) / step)));
}

void GridLayoutGroup::CalculateLayoutInput(int axis, LayoutRebuilder& pass) {
    const int children = int(LayoutChildren(pass).size());
    int minCells = 1, preferredCells = 1;
    if (axis == 0) {
        if (constraint == Constraint::FixedColumnCount)
            minCells = preferredCells = count();
        else if (constraint == Constraint::FixedRowCount)
            minCells = preferredCells = CeilDiv(children, count());
        else
            preferredCells = int(std::ceil(std::sqrt(float(children))));
    } else {
        // The flexible case reads the rectangle's current width, so the width must be settled
        // before this axis is computed. Capping the fit at the child count keeps an unlimited fit
        // of INT_MAX from overflowing in CeilDiv.
        if (constraint == Constraint::FixedColumnCount)
            minCells = CeilDiv(children, count());
        else if (constraint == Constraint::FixedRowCount)
            minCells = count();
        else
            minCells = CeilDiv(children, std::min(CellsThatFit(0), std::max(children, 1)));
        preferredCells = minCells;
    }
    // Takes back the gap after the last cell: 3 cells of 100 with spacing 10 and padding 20 ask
    // for 20 + 330 - 10 = 340.
    auto span = [&](int cells) {
        return float(Padding(axis)) + (cellSize[axis] + spacing[axis]) * float(cells) -
               spacing[axis];
    };
    SetLayoutInput(span(minCells), span(preferredCells), -1, axis);
}

void GridLayoutGroup::SetLayout(int axis, LayoutRebuilder& pass) {
    const std::vector<RectTransform*> children = LayoutChildren(pass);
    const int n = int(children.size());
    if (axis == 0) {
        // Widths now, so that what is inside a cell lays out at the cell's width; places once the
        // grid's height is known.
        for (RectTransform* child : children)
            SetChildAlongAxis(child, 0, child->offsetMin().x, cellSize.x);
        return;
    }
    int columns = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = count();
        if (n > columns) rows = CeilDiv(n, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count();
        if (n > rows) columns = CeilDiv(n, rows);
    } else {
        columns = CellsThatFit(0);
        rows = CellsThatFit(1);
    }
    const bool rowsFirst = startAxis == Axis::Horizontal;
    // A line is a row or a column depending on startAxis, and perLine is its length in cells; at
    // least 1, as it is a divisor below.
    const int perLine = std::max(1, rowsFirst ? columns : rows);
    const int lines = std::max(1, CeilDiv(n, perLine));
    int usedColumns, usedRows;
    // Only occupied cells count towards the aligned block: 3 children where 4 columns fit use 3
    // columns, so centring ignores the empty fourth.
    if (rowsFirst) {
        usedColumns = std::clamp(columns, 1, std::max(n, 1));
        usedRows = std::clamp(rows, 1, lines);
    } else {
        usedRows = std::clamp(rows, 1, std::max(n, 1));
        usedColumns = std::clamp(columns, 1, lines);
    }
    const Vector2 required(float(usedColumns) * cellSize.x + float(usedColumns - 1) * spacing.x,
                           float(usedRows) * cellSize.y + float(usedRows - 1) * spacing.y);
    const Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    // The corner's low bit means right and its high bit bottom, so LowerRight (3) mirrors both
    // axes.
    const int corner = static_cast<int>(startCorner);
    for (int i = 0; i < n; ++i) {
        // With rows first and 4 per line, child 5 lands at x = 1, y = 1; from a right corner with
        // 4 used columns, x becomes 4 - 1 - 1 = 2.
        int x = rowsFirst ? i % perLine : i / perLine;
        int y = rowsFirst ? i / perLine : i % perLine;
        if (corner % 2 == 1) x = usedColumns - 1 - x;
        if (corner / 2 == 1) y = usedRows - 1 - y;
        SetChildAlongAxis(children[size_t(i)], 0, start.x + (cellSize.x + spacing.x) * float(x),
                          cellSize.x);
        SetChildAlongAxis(children[size_t(i)], 1, start.y + (cellSize.y + spacing.y) * float(y),
                          cellSize.y);
    }
}

}  // namespace Engine
