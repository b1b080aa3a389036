/*
 * Checks how anchors, pivot, offsets, rotation and scale turn into rectangles, corners and hit
 * tests. Most tests build a child inside the same panel, apply one row of a table and compare the
 * result with coordinates worked out by hand. Nested and root rectangles are then read again after
 * something above them changes, without a frame step in between, so the values must be brought up
 * to date when read. The last test covers RefreshLayout, which tells whether the layout has
 * changed since it was last asked.
 */
#include "platform/core/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ScreenState.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;

namespace {

// Leaves room for float rounding, which rotation and fractional anchors bring in.
constexpr float kEps = 1e-3f;

// The cast succeeds because the object is created with a Rect transform. Without a parent the
// rectangle is laid out against the screen.
RectTransform* MakeRect(Harness& h, const std::string& name, RectTransform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, GameObject::TransformKind::Rect);
    auto* rt = dynamic_cast<RectTransform*>(g->transform());
    if (parent) rt->SetParent(parent, false);
    return rt;
}

// A 400 × 300 panel whose lower-left corner is at (100, 50) on the screen.
RectTransform* MakePanel(Harness& h) {
    // With both anchors at the screen's lower-left corner and the pivot at its own, the anchored
    // position is the corner itself. The panel spans x 100 to 500 and y 50 to 350, with its centre
    // at (300, 200); the expected values below build on these numbers.
    RectTransform* panel = MakeRect(h, "Panel");
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({0, 0});
    panel->SetPivot({0, 0});
    panel->SetAnchoredPosition({100, 50});
    panel->SetSizeDelta({400, 300});
    return panel;
}

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.width, expected.width, kEps) << what;
    EXPECT_NEAR(actual.height, expected.height, kEps) << what;
}

// Leaves z unchecked, as the expected points lie on the screen plane.
void ExpectPoint(Vector3 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

// The size is the parent's size times the anchor span, plus sizeDelta. The pivot lands at the
// point that divides the anchor span in the pivot's own proportion, moved by anchoredPosition.
TEST(RectTransform, AnchorsPivotsAndOffsetsPlaceTheRectangle) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        // The local rectangle is measured from the pivot, so its x is minus pivot.x times the
        // width: a pivot of 0.25 on a width of 200 gives -50.
        Rect world, local;
    };
    // Take "stretched with insets": the size is 400 - 40 by 300 - 60, so 360 × 240. The pivot sits
    // at (300 - 10, 200 - 10) = (290, 190), and half the size below and left of it is (110, 70).
    // In "partly stretched" the anchors span x 200 to 400; the pivot falls at 250, and 250 - 0.25
    // × 200 puts the left edge at 200.
    const std::vector<Case> cases = {
        {"point anchor at the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {250, 175, 100, 50},
         {-50, -25, 100, 50}},
        {"point anchor, pivot at the lower left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 50},
         {300, 200, 100, 50},
         {0, 0, 100, 50}},
        {"point anchor top right, pivot top right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {50, 20},
         {445, 325, 50, 20},
         {-50, -20, 50, 20}},
        {"stretched to the parent",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 50, 400, 300},
         {-200, -150, 400, 300}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-10, -10},
         {-40, -60},
         {110, 70, 360, 240},
         {-180, -120, 360, 240}},
        {"stretched across, on the bottom edge",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {-20, 40},
         {110, 60, 380, 40},
         {-190, 0, 380, 40}},
        {"partly stretched, pivot off centre",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {0.25f, 0.5f},
         {0, 0},
         {0, 30},
         {200, 185, 200, 30},
         {-50, -15, 200, 30}},
        {"pivot moves with the anchored position",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {60, 60},
         {120, 260, 60, 60},
         {0, -60, 60, 60}},
    };
    // A fresh Harness for each case keeps the panels of earlier cases out of the scene.
    for (const Case& c : cases) {
        Harness h;
        RectTransform* child = MakeRect(h, "Child", MakePanel(h));
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetAnchoredPosition(c.anchoredPosition);
        child->SetSizeDelta(c.sizeDelta);
        ExpectRect(child->WorldRect(), c.world, c.name);
        ExpectRect(child->rect(), c.local, c.name);
    }
}

// offsetMin is the distance of the lower-left corner from the lower anchor, offsetMax that of the
// upper-right corner from the upper one. Moving one corner changes both size and pivot position,
// so the setter has to adjust the two together whatever the pivot is.
TEST(RectTransform, OffsetsMoveOneCornerOnly) {
    struct Case {
        const char* name;
        Vector2 pivot, offsetMin, offsetMax;
        Rect world;
    };
    // For "outside the parent" the corners are (100 - 10, 50 - 10) and (500 + 10, 350 + 10), which
    // gives (90, 40) and a size of 420 × 320.
    const std::vector<Case> cases = {
        {"insets from every edge", {0.5f, 0.5f}, {10, 20}, {-30, -40}, {110, 70, 360, 240}},
        {"pivot at the lower left", {0, 0}, {10, 20}, {-30, -40}, {110, 70, 360, 240}},
        {"outside the parent", {1, 0.25f}, {-10, -10}, {10, 10}, {90, 40, 420, 320}},
    };
    for (const Case& c : cases) {
        Harness h;
        RectTransform* child = MakeRect(h, "Child", MakePanel(h));
        child->SetAnchorMin({0, 0});
        child->SetAnchorMax({1, 1});
        child->SetPivot(c.pivot);
        child->SetSizeDelta({0, 0});
        child->SetOffsetMin(c.offsetMin);
        ExpectRect(child->WorldRect(),
                   Rect::MinMaxRect(100 + c.offsetMin.x, 50 + c.offsetMin.y, 500, 350),
                   std::string(c.name) + ": the upper corner stays");
        child->SetOffsetMax(c.offsetMax);
        ExpectRect(child->WorldRect(), c.world, c.name);
        // Both offsets are read back at the end, so setting offsetMax must not have disturbed
        // offsetMin.
        EXPECT_NEAR(child->offsetMin().x, c.offsetMin.x, kEps) << c.name;
        EXPECT_NEAR(child->offsetMin().y, c.offsetMin.y, kEps) << c.name;
        EXPECT_NEAR(child->offsetMax().x, c.offsetMax.x, kEps) << c.name;
        EXPECT_NEAR(child->offsetMax().y, c.offsetMax.y, kEps) << c.name;
    }
}

// The requested size is reached through sizeDelta alone: the size less the parent's size times the
// anchor span. For "stretched across" that is 150 - 400 = -250, for "half stretched up" 150 - 300
// × 0.5 = 0. With point anchors the span is zero and sizeDelta is the size itself.
TEST(RectTransform, SetSizeWithCurrentAnchorsKeepsTheAnchors) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax;
        RectTransform::Axis axis;
        float size;
        Vector2 sizeDelta;
    };
    const std::vector<Case> cases = {
        {"point anchors",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         RectTransform::Axis::Horizontal,
         150,
         {150, 100}},
        {"stretched across", {0, 0}, {1, 1}, RectTransform::Axis::Horizontal, 150, {-250, 100}},
        {"stretched up", {0, 0}, {1, 1}, RectTransform::Axis::Vertical, 150, {100, -150}},
        {"half stretched up", {0, 0.25f}, {0, 0.75f}, RectTransform::Axis::Vertical, 150, {100, 0}},
    };
    for (const Case& c : cases) {
        Harness h;
        RectTransform* child = MakeRect(h, "Child", MakePanel(h));
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        // Starts both axes at 100, so the table can show that the axis not asked for keeps its
        // value.
        child->SetSizeDelta({100, 100});
        child->SetSizeWithCurrentAnchors(c.axis, c.size);
        EXPECT_EQ(child->anchorMin(), c.anchorMin) << c.name;
        EXPECT_EQ(child->anchorMax(), c.anchorMax) << c.name;
        EXPECT_NEAR(child->sizeDelta().x, c.sizeDelta.x, kEps) << c.name;
        EXPECT_NEAR(child->sizeDelta().y, c.sizeDelta.y, kEps) << c.name;
        const float size =
            c.axis == RectTransform::Axis::Horizontal ? child->rect().width : child->rect().height;
        EXPECT_NEAR(size, c.size, kEps) << c.name;
    }
}

TEST(RectTransform, SetInsetAndSizeFromParentEdge) {
    struct Case {
        const char* name;
        RectTransform::Edge edge;
        Vector2 pivot;
        Rect world;  // only the axis of the edge is checked
    };
    using Edge = RectTransform::Edge;
    // With an inset of 10 and a size of 50, left starts at 100 + 10 = 110 and right at 500 - 10 -
    // 50 = 440; bottom starts at 50 + 10 = 60 and top at 350 - 10 - 50 = 290. The pivot must make
    // no difference, hence the pairs.
    const std::vector<Case> cases = {
        {"left", Edge::Left, {0.5f, 0.5f}, {110, 0, 50, 0}},
        {"left, pivot off centre", Edge::Left, {0.2f, 0.8f}, {110, 0, 50, 0}},
        {"right", Edge::Right, {0.5f, 0.5f}, {440, 0, 50, 0}},
        {"right, pivot off centre", Edge::Right, {0.2f, 0.8f}, {440, 0, 50, 0}},
        {"top", Edge::Top, {0.5f, 0.5f}, {0, 290, 0, 50}},
        {"top, pivot off centre", Edge::Top, {0.2f, 0.8f}, {0, 290, 0, 50}},
        {"bottom", Edge::Bottom, {0.5f, 0.5f}, {0, 60, 0, 50}},
        {"bottom, pivot off centre", Edge::Bottom, {0.2f, 0.8f}, {0, 60, 0, 50}},
    };
    for (const Case& c : cases) {
        Harness h;
        RectTransform* child = MakeRect(h, "Child", MakePanel(h));
        child->SetAnchorMin({0, 0});
        child->SetAnchorMax({1, 1});
        child->SetSizeDelta({0, 0});
        // Set before the call, which has to place the pivot so that the edge still ends up at the
        // asked inset.
        child->SetPivot(c.pivot);
        child->SetInsetAndSizeFromParentEdge(c.edge, 10, 50);
        const Rect r = child->WorldRect();
        if (c.edge == Edge::Left || c.edge == Edge::Right) {
            EXPECT_NEAR(r.x, c.world.x, kEps) << c.name;
            EXPECT_NEAR(r.width, c.world.width, kEps) << c.name;
            EXPECT_NEAR(r.height, 300, kEps) << c.name << ": the other axis still stretches";
        } else {
            EXPECT_NEAR(r.y, c.world.y, kEps) << c.name;
            EXPECT_NEAR(r.height, c.world.height, kEps) << c.name;
            EXPECT_NEAR(r.width, 400, kEps) << c.name << ": the other axis still stretches";
        }
    }
}

TEST(RectTransform, NestedRectanglesFollowEveryChangeAbove) {
    Harness h;
    RectTransform* panel = MakePanel(h);
    RectTransform* middle = MakeRect(h, "Middle", panel);
    middle->SetAnchorMin({0, 0});
    middle->SetAnchorMax({1, 1});
    middle->SetOffsetMin({20, 20});
    middle->SetOffsetMax({-20, -20});
    RectTransform* leaf = MakeRect(h, "Leaf", middle);
    leaf->SetAnchorMin({1, 0});
    leaf->SetAnchorMax({1, 0});
    leaf->SetPivot({1, 0});
    leaf->SetSizeDelta({30, 40});
    // Middle spans x 120 to 480 and y 70 to 330. The leaf hangs by its lower-right corner at (480,
    // 70), so it starts at 480 - 30 = 450.
    ExpectRect(leaf->WorldRect(), {450, 70, 30, 40}, "three levels");

    panel->SetSizeDelta({600, 300});
    // The panel's right edge moves to 700 and middle's to 680, so the leaf starts at 650.
    ExpectRect(leaf->WorldRect(), {650, 70, 30, 40}, "after the outer panel grew");
    middle->SetOffsetMin({40, 40});
    ExpectRect(leaf->WorldRect(), {650, 90, 30, 40}, "after the middle inset changed");
    panel->SetLocalScale({2, 2, 1});
    // Distances from the panel's pivot at (100, 50) double: x becomes 100 + 2 × 550 = 1200 and y
    // becomes 50 + 2 × 40 = 130. The leaf's own size doubles too.
    ExpectRect(leaf->WorldRect(), {1200, 130, 60, 80}, "scaled about the panel's pivot");

    RectTransform* other = MakePanel(h);
    other->SetAnchoredPosition({0, 0});
    leaf->SetParent(other, false);
    // Leaf keeps its anchors and sizeDelta but loses the old panel's scale. Its corner is now at
    // (400, 0), hence 370 and the plain 30 × 40.
    ExpectRect(leaf->WorldRect(), {370, 0, 30, 40}, "moved under another panel");
}

TEST(RectTransform, RootRectanglesFollowTheScreen) {
    Harness h;
    RectTransform* full = MakeRect(h, "Full");
    full->SetAnchorMin({0, 0});
    full->SetAnchorMax({1, 1});
    full->SetSizeDelta({0, 0});
    RectTransform* corner = MakeRect(h, "Corner", full);
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({64, 64});
    // The corner box ends at the screen's top right: 1280 - 64 = 1216 and 800 - 64 = 736.
    ExpectRect(corner->WorldRect(), {1216, 736, 64, 64}, "1280 × 800");
    h.runtime().Service<ScreenState>()->Resize(720, 1280);
    ExpectRect(corner->WorldRect(), {656, 1216, 64, 64}, "turned to 720 × 1280");
}

TEST(RectTransform, RotationAndScaleTurnTheCornersAboutThePivot) {
    struct Case {
        const char* name;
        Vector2 pivot;
        Vector3 euler, scale;
        std::array<Vector2, 4> corners;  // bottom-left, top-left, top-right, bottom-right
    };
    // A 100 × 50 rectangle whose pivot sits at (300, 200).
    const std::vector<Case> cases = {
        {"unrotated",
         {0.5f, 0.5f},
         {0, 0, 0},
         {1, 1, 1},
         {{{250, 175}, {250, 225}, {350, 225}, {350, 175}}}},
        {"a quarter turn",
         {0.5f, 0.5f},
         {0, 0, 90},
         {1, 1, 1},
         {{{325, 150}, {275, 150}, {275, 250}, {325, 250}}}},
        {"a quarter turn about the lower left",
         {0, 0},
         {0, 0, 90},
         {1, 1, 1},
         {{{300, 200}, {250, 200}, {250, 300}, {300, 300}}}},
        {"scaled",
         {0, 0},
         {0, 0, 0},
         {2, 0.5f, 1},
         {{{300, 200}, {300, 225}, {500, 225}, {500, 200}}}},
        {"half a turn, mirrored by scale",
         {0.5f, 0.5f},
         {0, 0, 180},
         {-1, 1, 1},
         {{{250, 225}, {250, 175}, {350, 175}, {350, 225}}}},
    };
    for (const Case& c : cases) {
        Harness h;
        RectTransform* child = MakeRect(h, "Child", MakePanel(h));
        // The anchors are left at their initial values; the expected corners rely on these being
        // the parent's centre with no offset.
        child->SetPivot(c.pivot);
        child->SetSizeDelta({100, 50});
        child->SetLocalEulerAngles(c.euler);
        child->SetLocalScale(c.scale);
        const std::array<Vector3, 4> corners = child->GetWorldCorners();
        for (int i = 0; i < 4; ++i)
            ExpectPoint(corners[i], c.corners[i],
                        std::string(c.name) + " corner " + std::to_string(i));
    }
}

TEST(RectTransform, ScreenPointsHitTheTurnedRectangle) {
    Harness h;
    RectTransform* child = MakeRect(h, "Child", MakePanel(h));
    child->SetSizeDelta({100, 20});
    child->SetLocalEulerAngles({0, 0, 90});
    // Turned upright about (300, 200): 20 wide, 100 tall.
    EXPECT_TRUE(child->ContainsScreenPoint({300, 245}));
    EXPECT_FALSE(child->ContainsScreenPoint({340, 200})) << "inside before the turn only";
    Vector2 local;
    // From the pivot the point is (-5, 40). Undoing the quarter turn gives (40, 5), along the
    // rectangle's own axes.
    ASSERT_TRUE(child->ScreenPointToLocalPoint({295, 240}, &local));
    EXPECT_NEAR(local.x, 40, kEps);
    EXPECT_NEAR(local.y, 5, kEps);

    // Turned about the x axis, the rectangle's plane holds the line of sight, so no single local
    // point matches a screen point and the call reports failure.
    child->SetLocalEulerAngles({90, 0, 0});
    EXPECT_FALSE(child->ScreenPointToLocalPoint({300, 200}, &local)) << "edge-on to the screen";
}

TEST(RectTransform, RefreshLayoutReportsOnlyRealChanges) {
    Harness h;
    RectTransform* panel = MakePanel(h);
    RectTransform* child = MakeRect(h, "Child", panel);
    // Asking also settles the state: the first call answers true, and the next one false until
    // something changes again.
    EXPECT_TRUE(panel->RefreshLayout()) << "never laid out";
    EXPECT_FALSE(panel->RefreshLayout());
    child->SetSizeDelta(child->sizeDelta());
    EXPECT_FALSE(panel->RefreshLayout()) << "the same value again is no change";
    child->SetSizeDelta({10, 10});
    // The change was made to the child, yet the panel reports it, so its answer covers the
    // rectangles below it.
    EXPECT_TRUE(panel->RefreshLayout());
    child->SetLocalScale({2, 2, 1});
    EXPECT_TRUE(panel->RefreshLayout()) << "a Transform property";
    h.runtime().Service<ScreenState>()->Resize(640, 480);
    // The panel is pinned to the lower-left corner with a fixed size, so its rectangle stays the
    // same; the resize counts as a change all the same.
    EXPECT_TRUE(panel->RefreshLayout()) << "the screen";
    EXPECT_FALSE(panel->RefreshLayout());
}

}  // namespace
