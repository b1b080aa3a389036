/*
 * Checks where a grid layout puts its children for different constraints, start corners, axes,
 * alignments and paddings. Every case runs on a landscape and a portrait screen, each time in a
 * fresh harness. The group is configured and filled first, one Step lays it out, and the
 * rectangles of chosen children are then read back relative to the grid. The grid has a fixed
 * size, so the expected places are the same on both screens.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "LayoutTestSupport.h"
#include "platform/testing/Harness.h"
#include "platform/ui/LayoutElement.h"

using namespace Engine;
using namespace Engine::UiTesting;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

TEST(GridLayoutGroup, WrapsCellsByConstraintCornerAxisAndAlignment) {
    using G = GridLayoutGroup;
    struct Case {
        const char* name;
        G::Constraint constraint;
        // Flexible cases pass 0 and take what fits. Fixed rows get their column count by rounding
        // up: five children in two rows need three columns. A fixed count of 0 is treated as 1.
        int constraintCount;
        // The corner where child 0 goes. From the upper right the columns are mirrored, so child 0
        // is at x = 330 and child 3 at 0. From the lower left, ten children fill three rows and
        // child 0 lies in the bottom one, at y = 220.
        G::Corner corner;
        // Horizontal fills a row before starting the next one. Vertical fills a column first, so
        // with five rows child 5 opens the second column at (110, 0).
        G::Axis axis;
        // Moves the used cells as one block: two cells are 210 x 100, so centred they start at
        // (430 - 210) / 2 = 110 and (600 - 100) / 2 = 250.
        TextAnchor alignment;
        // Given as left, right, top, bottom. A left padding of 5 leaves 425 of the 430 that four
        // columns need, so three remain.
        RectOffset padding;
        int children;
        int hidden;  // index of a hidden child, or -1
        // Child index → its cell's top-left in the 430 x 600 grid (100 x 100 cells, 10 apart).
        std::map<int, Vector2> expected;
    };
    const auto UL = G::Corner::UpperLeft;
    const auto H = G::Axis::Horizontal;
    const auto Flex = G::Constraint::Flexible;
    const auto UpLeft = TextAnchor::UpperLeft;
    // Cells repeat every 110 pixels. Four columns take 4 * 100 + 3 * 10 = 430 and fit exactly;
    // five rows take 540 of the 600, and a sixth would need 650. With four columns child 9 is in
    // column 1 of row 2, at (110, 220).
    const std::vector<Case> cases = {
        {"flexible: as many columns as fit (4)",
         Flex,
         0,
         UL,
         H,
         UpLeft,
         {},
         10,
         -1,
         {{0, {0, 0}}, {3, {330, 0}}, {4, {0, 110}}, {9, {110, 220}}}},
        {"three fixed columns",
         G::Constraint::FixedColumnCount,
         3,
         UL,
         H,
         UpLeft,
         {},
         10,
         -1,
         {{2, {220, 0}}, {3, {0, 110}}, {4, {110, 110}}, {9, {0, 330}}}},
        {"two fixed rows make three columns of five",
         G::Constraint::FixedRowCount,
         2,
         UL,
         H,
         UpLeft,
         {},
         5,
         -1,
         {{2, {220, 0}}, {3, {0, 110}}, {4, {110, 110}}}},
        {"columns first: five rows fit",
         Flex,
         0,
         UL,
         G::Axis::Vertical,
         UpLeft,
         {},
         7,
         -1,
         {{1, {0, 110}}, {4, {0, 440}}, {5, {110, 0}}, {6, {110, 110}}}},
        {"from the upper right",
         Flex,
         0,
         G::Corner::UpperRight,
         H,
         UpLeft,
         {},
         6,
         -1,
         {{0, {330, 0}}, {3, {0, 0}}, {4, {330, 110}}}},
        {"from the lower left: the last row on top",
         Flex,
         0,
         G::Corner::LowerLeft,
         H,
         UpLeft,
         {},
         10,
         -1,
         {{0, {0, 220}}, {8, {0, 0}}, {9, {110, 0}}}},
        {"a partial grid centred as a block",
         Flex,
         0,
         UL,
         H,
         TextAnchor::MiddleCenter,
         {},
         2,
         -1,
         {{0, {110, 250}}, {1, {220, 250}}}},
        {"padding narrows the columns to three",
         Flex,
         0,
         UL,
         H,
         UpLeft,
         {5, 0, 7, 0},
         4,
         -1,
         {{0, {5, 7}}, {2, {225, 7}}, {3, {5, 117}}}},
        {"a hidden child leaves no gap", Flex, 0, UL, H, UpLeft, {}, 3, 1, {{2, {110, 0}}}},
        {"a count below one reads as one column",
         G::Constraint::FixedColumnCount,
         0,
         UL,
         H,
         UpLeft,
         {},
         3,
         -1,
         {{1, {0, 110}}, {2, {0, 220}}}},
    };
    const Vector2 screens[] = {{1280, 800}, {720, 1280}};
    for (const Vector2 screen : screens)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            HarnessOptions o;
            o.width = int(screen.x);
            o.height = int(screen.y);
            Harness h(o);
            GameObject* grid = MakeBox("Grid", MakeLayoutCanvas(), {430, 600});
            auto* g = grid->AddComponent<GridLayoutGroup>();
            g->cellSize = {100, 100};
            g->spacing = {10, 10};
            g->constraint = c.constraint;
            g->constraintCount = c.constraintCount;
            g->startCorner = c.corner;
            g->startAxis = c.axis;
            g->childAlignment = c.alignment;
            g->padding = c.padding;
            std::vector<GameObject*> children;
            for (int i = 0; i < c.children; ++i) {
                // Made at 30 x 30, so the 100 x 100 checked below can only come from the group's
                // cell size.
                children.push_back(MakeBox("Cell", grid, {30, 30}));
                // Hidden before the Step, so the layout already skips it and child 2 moves up into
                // cell 1, at (110, 0).
                if (i == c.hidden) children.back()->SetActive(false);
            }
            h.Step();
            // Only the children named in the case are checked, picked as those where a wrap or a
            // shift shows.
            for (const auto& [index, at] : c.expected) {
                const Rect got = PlaceInParent(children[size_t(index)]);
                SCOPED_TRACE("child " + std::to_string(index) + ": got " + Describe(got));
                EXPECT_NEAR(got.x, at.x, 1e-3f);
                EXPECT_NEAR(got.y, at.y, 1e-3f);
                EXPECT_NEAR(got.width, 100, 1e-3f);
                EXPECT_NEAR(got.height, 100, 1e-3f);
            }
        }
}

}  // namespace
