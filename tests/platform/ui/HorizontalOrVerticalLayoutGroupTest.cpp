/*
 * Checks the rectangles that row and column layout groups give their children. Each case describes
 * a group, its children and a function that returns the expected rectangles for a screen size. The
 * test builds the case on two screens, sets up everything before a single Step, then compares
 * child by child in the order of creation. Hidden and ignored children stay in both lists, so the
 * indices keep matching.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "LayoutTestSupport.h"
#include "platform/testing/Harness.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace Engine;
using namespace Engine::UiTesting;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// Describes one child to build. `size` is what its box is made with, and it survives on an axis
// that the group does not control.
struct Child {
    Vector2 size{50, 50};
    // LayoutElement sizes: min, preferred, flexible (width then height); -1 unset.
    float minW = -1, minH = -1, prefW = -1, prefH = -1, flexW = -1, flexH = -1;
    bool active = true;
    bool ignore = false;
};

struct Case {
    const char* name;
    bool vertical;
    Vector2 groupSize;  // {0, 0}: stretched over the whole screen
    RectOffset padding;
    // The gap between neighbours only, not at the ends. With 10 of left padding and a gap of 8,
    // children 50 wide start at 10, 68 and 126.
    float spacing;
    // Places the children as one block: three of 50 with gaps of 10 take 170 of 400, so the block
    // starts at 115 when centred and at 230 when right-aligned. Across the row, a height of 50 in
    // 100 starts at 25 or 50.
    TextAnchor alignment;
    // Control lets the group set a child's size on that axis; without it the child keeps the size
    // it was made with. Expand together with control also hands out the space left over, so three
    // plain children in 400 with two gaps of 10 get 380 / 3 each.
    bool controlW, controlH, expandW, expandH;
    std::vector<Child> children;
    // Where each child ends up (x, y from the group's top left), for a screen of W x H.
    std::function<std::vector<Rect>(float W, float H)> expected;
};

// Wraps places that do not depend on the screen in the function type a case needs. The list is
// captured by value, because the returned function is called long after the argument is gone.
std::function<std::vector<Rect>(float, float)> Fixed(std::vector<Rect> rects) {
    return [rects](float, float) { return rects; };
}

// A child with its own wishes for width; -1 leaves one unset. The preferred height defaults to 40,
// which is why these children come out 40 high in a group that controls height, although their
// boxes are made 50 high.
Child Element(float minW, float prefW, float flexW, float prefH = 40) {
    Child c;
    c.minW = minW, c.prefW = prefW, c.flexW = flexW, c.prefH = prefH;
    return c;
}

TEST(HorizontalOrVerticalLayoutGroup, PlacesChildrenByPaddingSpacingAlignmentAndSizes) {
    using A = TextAnchor;
    const Child c50;
    // Neither this child nor the ignored one below takes part in the layout. Both stay centred in
    // the 400 x 100 group where they were made, at (175, 25), and the next child closes up to x =
    // 68.
    Child hidden;
    hidden.active = false;
    Child ignored;
    ignored.ignore = true;
    // Only the size is given. In a column with top padding 10 and spacing 6 these start at 10, 46
    // and 82; at the bottom of a column 400 high, two without spacing start at 340 and 370.
    const Child tall{{50, 30}};
    // Sharing out width goes by three rules. With room to spare, preferred widths 100, 50 and 50
    // leave 200 of 400, split by weights 0, 1 and 3 into 0, 50 and 150. In 150, between minimums
    // of 120 and preferred widths of 240, each child gets a quarter of its range: 40 + 0.25 * 40 =
    // 50. In 90, below the minimums, each keeps 40 and the last one ends at 120, outside the
    // group.
    const std::vector<Case> cases = {
        {"fixed sizes packed from the top left inside the padding",
         false,
         {400, 100},
         {10, 0, 5, 0},
         8,
         A::UpperLeft,
         false,
         false,
         false,
         false,
         {c50, c50, c50},
         Fixed({{10, 5, 50, 50}, {68, 5, 50, 50}, {126, 5, 50, 50}})},
        {"a block centred both ways",
         false,
         {400, 100},
         {},
         10,
         A::MiddleCenter,
         false,
         false,
         false,
         false,
         {c50, c50, c50},
         Fixed({{115, 25, 50, 50}, {175, 25, 50, 50}, {235, 25, 50, 50}})},
        {"a block in the lower right",
         false,
         {400, 100},
         {},
         10,
         A::LowerRight,
         false,
         false,
         false,
         false,
         {c50, c50, c50},
         Fixed({{230, 50, 50, 50}, {290, 50, 50, 50}, {350, 50, 50, 50}})},
        {"force expand shares the whole width and height",
         false,
         {400, 100},
         {},
         10,
         A::UpperLeft,
         true,
         true,
         true,
         true,
         {c50, c50, c50},
         Fixed({{0, 0, 400 / 3.0f - 20 / 3.0f, 100},
                {400 / 3.0f + 10 / 3.0f, 0, 380 / 3.0f, 100},
                {2 * 380 / 3.0f + 20, 0, 380 / 3.0f, 100}})},
        {"preferred sizes first, the rest by flexible weight",
         false,
         {400, 100},
         {},
         0,
         A::UpperLeft,
         true,
         true,
         false,
         false,
         {Element(-1, 100, 0), Element(-1, 50, 1), Element(-1, 50, 3)},
         Fixed({{0, 0, 100, 40}, {100, 0, 100, 40}, {200, 0, 200, 40}})},
        {"too narrow: between minimum and preferred",
         false,
         {150, 100},
         {},
         0,
         A::UpperLeft,
         true,
         true,
         false,
         false,
         {Element(40, 80, -1), Element(40, 80, -1), Element(40, 80, -1)},
         Fixed({{0, 0, 50, 40}, {50, 0, 50, 40}, {100, 0, 50, 40}})},
        {"narrower than the minimums: the minimums, overflowing",
         false,
         {90, 100},
         {},
         0,
         A::UpperLeft,
         true,
         true,
         false,
         false,
         {Element(40, 80, -1), Element(40, 80, -1), Element(40, 80, -1)},
         Fixed({{0, 0, 40, 40}, {40, 0, 40, 40}, {80, 0, 40, 40}})},
        {"a hidden child leaves no gap",
         false,
         {400, 100},
         {10, 0, 5, 0},
         8,
         A::UpperLeft,
         false,
         false,
         false,
         false,
         {c50, hidden, c50},
         Fixed({{10, 5, 50, 50}, {175, 25, 50, 50}, {68, 5, 50, 50}})},
        {"an ignored child keeps its own place and leaves no gap",
         false,
         {400, 100},
         {10, 0, 5, 0},
         8,
         A::UpperLeft,
         false,
         false,
         false,
         false,
         {c50, ignored, c50},
         Fixed({{10, 5, 50, 50}, {175, 25, 50, 50}, {68, 5, 50, 50}})},
        {"a column from the top inside the padding",
         true,
         {200, 400},
         {4, 6, 10, 0},
         6,
         A::UpperLeft,
         false,
         false,
         false,
         false,
         {tall, tall, tall},
         Fixed({{4, 10, 50, 30}, {4, 46, 50, 30}, {4, 82, 50, 30}})},
        {"a column whose children take its inner width",
         true,
         {200, 400},
         {4, 6, 10, 0},
         6,
         A::UpperLeft,
         true,
         false,
         true,
         false,
         {tall, tall},
         Fixed({{4, 10, 190, 30}, {4, 46, 190, 30}})},
        {"a column centred at the bottom",
         true,
         {200, 400},
         {},
         0,
         A::LowerCenter,
         false,
         false,
         false,
         false,
         {tall, tall},
         Fixed({{75, 340, 50, 30}, {75, 370, 50, 30}})},
        {"a full-screen row of two halves",
         false,
         {0, 0},
         {20, 20, 20, 20},
         10,
         A::UpperLeft,
         true,
         true,
         true,
         true,
         {c50, c50},
         [](float W, float H) {
             // The 50 is left and right padding of 20 each plus the gap of 10. At a width of 1280
             // each half is 615, and the second starts at 20 + 615 + 10 = 645.
             const float w = (W - 50) / 2;
             return std::vector<Rect>{{20, 20, w, H - 40}, {30 + w, 20, w, H - 40}};
         }},
        {"a full-screen column of preferred heights, centred",
         true,
         {0, 0},
         {},
         0,
         A::MiddleCenter,
         true,
         true,
         true,
         false,
         {Element(-1, -1, -1, 100), Element(-1, -1, -1, 60)},
         [](float W, float H) {
             // The preferred heights 100 and 60 make a block of 160, so on a screen 800 high it
             // starts at 320 and the second child at 420. Height is not expanded, so the rest
             // stays empty above and below.
             const float top = (H - 160) / 2;
             return std::vector<Rect>{{0, top, W, 100}, {0, top + 100, W, 60}};
         }},
    };
    // Groups of fixed size must give the same result on both screens, while the full-screen cases
    // have to follow the width and height.
    const Vector2 screens[] = {{1280, 800}, {720, 1280}};
    for (const Vector2 screen : screens)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            HarnessOptions o;
            o.width = int(screen.x);
            o.height = int(screen.y);
            Harness h(o);
            GameObject* canvas = MakeLayoutCanvas();
            // A stretched group takes its size from the canvas, so its expected rectangles are
            // worked out from the screen size.
            GameObject* group = c.groupSize == Vector2::zero()
                                    ? MakeFull("Group", canvas)
                                    : MakeBox("Group", canvas, c.groupSize);
            // The two branches have different pointer types with no common one to deduce, so one
            // is cast to the shared base and the other then converts to it.
            HorizontalOrVerticalLayoutGroup* g =
                c.vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(
                                 group->AddComponent<VerticalLayoutGroup>())
                           : group->AddComponent<HorizontalLayoutGroup>();
            g->padding = c.padding;
            g->spacing = c.spacing;
            g->childAlignment = c.alignment;
            g->childControlWidth = c.controlW;
            g->childControlHeight = c.controlH;
            g->childForceExpandWidth = c.expandW;
            g->childForceExpandHeight = c.expandH;
            std::vector<GameObject*> children;
            for (const Child& spec : c.children) {
                GameObject* child = MakeBox("Child", group, spec.size);
                // The component is added only when a child sets something, so plain children also
                // test the layout without one. Zero counts as set, since a flexible weight of 0
                // differs from an unset -1.
                const bool hasElement = spec.minW >= 0 || spec.minH >= 0 || spec.prefW >= 0 ||
                                        spec.prefH >= 0 || spec.flexW >= 0 || spec.flexH >= 0 ||
                                        spec.ignore;
                if (hasElement) {
                    auto* e = child->AddComponent<LayoutElement>();
                    e->ignoreLayout = spec.ignore;
                    e->minWidth = spec.minW, e->minHeight = spec.minH;
                    e->preferredWidth = spec.prefW, e->preferredHeight = spec.prefH;
                    e->flexibleWidth = spec.flexW, e->flexibleHeight = spec.flexH;
                }
                // Done before the Step, so the one layout pass already runs without the hidden
                // child.
                child->SetActive(spec.active);
                children.push_back(child);
            }
            h.Step();
            const std::vector<Rect> expected = c.expected(screen.x, screen.y);
            // Fatal, because the loop below indexes both lists by the same `i`. A mismatch ends
            // the whole test, including the cases still to come.
            ASSERT_EQ(expected.size(), children.size());
            for (size_t i = 0; i < children.size(); ++i) {
                // The child is switched back on only after the layout has run, so measuring it
                // cannot change where its siblings were placed.
                if (!children[i]->activeSelf()) {
                    // Left where it was made: at the group's centre.
                    children[i]->SetActive(true);
                    RectOf(children[i])->RefreshLayout();
                }
                const Rect got = PlaceInParent(children[i]);
                const Rect& want = expected[i];
                SCOPED_TRACE("child " + std::to_string(i) + ": got " + Describe(got) + ", want " +
                             Describe(want));
                // The small tolerance absorbs float rounding in places that come from divisions,
                // such as the thirds of the expanded row.
                EXPECT_NEAR(got.x, want.x, 1e-3f);
                EXPECT_NEAR(got.y, want.y, 1e-3f);
                EXPECT_NEAR(got.width, want.width, 1e-3f);
                EXPECT_NEAR(got.height, want.height, 1e-3f);
            }
        }
}

}  // namespace
