// Filled images, rectangle masks and canvases nested with their own sort order, on real
// headless GL, read back pixel by pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/RectMask2D.h"

using namespace Engine;
using namespace Engine::CanvasTesting;
using Engine::Testing::Harness;

namespace {

// Black is what a pixel shows where no image has drawn, so white against black tells filled from
// unfilled.
const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255};

// A white 200 x 200 image at (100, 100), filled; which points show it.
TEST(CanvasFill, ShowsTheFilledPartOnly) {
    using M = UI::FillMethod;
    // Points are in pixels from the bottom left. The image spans 100 to 300 both ways with its
    // centre at (200, 200), and the points sit close to the expected edges.
    struct Case {
        const char* name;
        M method;
        int origin;
        bool clockwise;
        float amount;
        std::vector<std::pair<int, int>> on, off;
    };
    // The meaning of origin depends on the method: left 0 and right 1 for Horizontal, bottom 0 and
    // top 1 for Vertical, and bottom 0, right 1, top 2 for Radial360. A left quarter is 0.25 * 200
    // = 50 pixels wide and ends at x = 150, hence 145 is on and 155 off.
    const std::vector<Case> cases = {
        {"left quarter", M::Horizontal, 0, true, 0.25f, {{105, 200}, {145, 290}}, {{155, 200}}},
        {"right quarter", M::Horizontal, 1, true, 0.25f, {{295, 200}, {255, 110}}, {{245, 200}}},
        {"bottom half", M::Vertical, 0, true, 0.5f, {{200, 105}, {110, 195}}, {{200, 205}}},
        {"top half", M::Vertical, 1, true, 0.5f, {{200, 295}, {290, 205}}, {{200, 195}}},
        {"nothing", M::Horizontal, 0, true, 0, {}, {{105, 200}, {200, 200}}},
        {"all", M::Radial360, 0, true, 1, {{105, 105}, {295, 295}, {105, 295}}, {}},
        // From the top clockwise a quarter is the top-right quadrant.
        {"radial quarter cw",
         M::Radial360,
         2,
         true,
         0.25f,
         {{250, 250}, {290, 290}},
         {{150, 250}, {250, 150}, {150, 150}}},
        {"radial quarter ccw",
         M::Radial360,
         2,
         false,
         0.25f,
         {{150, 250}, {110, 290}},
         {{250, 250}, {150, 150}}},
        // From the bottom clockwise half runs up the left side.
        {"radial half from bottom",
         M::Radial360,
         0,
         true,
         0.5f,
         {{150, 200}, {110, 110}},
         {{250, 200}, {290, 290}}},
        // An eighth from the right counter-clockwise: the wedge just above the right middle.
        {"radial eighth",
         M::Radial360,
         1,
         false,
         0.125f,
         {{290, 210}, {295, 285}},
         {{290, 190}, {250, 295}}},
        {"radial three quarters",
         M::Radial360,
         2,
         true,
         0.75f,
         {{250, 250}, {250, 150}, {150, 150}},
         {{150, 250}}},
    };
    Harness harness(Graphics(400, 400));
    harness.NewScene();
    Canvas* canvas = MakeCanvas();
    // One image serves all the cases, so each case sets all four fill fields; one left out would
    // carry over from the case before. It also shows that a changed field reaches the next frame.
    UI::Image* image = AddImage(canvas->gameObject(), Color(1, 1, 1, 1), 100, 100, 200, 200);
    image->type = UI::ImageType::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        harness.Step();
        const Engine::Image frame = harness.Capture();
        KeepShot(frame, std::string("fill_") + c.name);
        for (auto [x, y] : c.on)
            EXPECT_TRUE(Near(At(frame, x, y), kWhite)) << x << "," << y;
        for (auto [x, y] : c.off)
            EXPECT_TRUE(Near(At(frame, x, y), kBlack)) << x << "," << y;
    }
}

TEST(CanvasFill, FillsASpriteWithItsOwnPicture) {
    Harness harness(Graphics(400, 200));
    harness.NewScene();
    Canvas* canvas = MakeCanvas();
    // The complete sprite at x 0 to 96 is the reference for the half-filled copy, which starts at
    // x = 200.
    UI::Image* full = AddImage(canvas->gameObject(), Color(1, 1, 1, 1), 0, 0, 96, 96, "UI/Panel");
    UI::Image* half = AddImage(canvas->gameObject(), Color(1, 1, 1, 1), 200, 0, 96, 96, "UI/Panel");
    (void)full;
    half->type = UI::ImageType::Filled;
    // Method and origin keep their defaults, which fill from the left: 0.5 * 96 = 48 columns stay
    // visible.
    half->fillAmount = 0.5f;
    harness.Step();
    const Engine::Image frame = harness.Capture();
    int differing = 0;
    // Compares the 48 visible columns pixel by pixel. A fill that squeezed the whole picture into
    // the half, instead of cutting it, would differ here.
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 48; ++x)
            differing += !Near(At(frame, x, y), At(frame, 200 + x, y), 4);
    EXPECT_EQ(differing, 0) << "the shown half is the sprite's own left half";
    // Column 60 lies past the cut at 48, so the background must show through.
    for (int y = 10; y < 86; y += 10)
        EXPECT_TRUE(Near(At(frame, 200 + 60, y), kBlack));
}

TEST(CanvasMask, ClipsDescendantsToTheIntersectionOfTheMasksAbove) {
    Harness harness(Graphics(400, 400));
    harness.NewScene();
    Canvas* canvas = MakeCanvas();
    GameObject* outer = UiObject("Viewport", canvas->gameObject());
    // The outer mask covers 100 to 300 on both axes.
    Place(outer, 100, 100, 200, 200);
    outer->AddComponent<RectMask2D>();
    // The mask's own object is not clipped by it; its children are.
    AddImage(outer, Color(1, 0, 0, 1), -50, -50, 300, 300);  // red: 50..350 before clipping
    GameObject* inner = UiObject("Inner", outer);
    // Inner's mask reaches 400 but the outer one ends at 300, so Inner's children are visible only
    // from 200 to 300.
    Place(inner, 100, 100, 200, 200);  // 200..400 on screen
    inner->AddComponent<RectMask2D>();
    // Relative to Inner this starts at 200 - 150 = 50 and ends at 450, so green would cover all
    // the probes if it were not clipped.
    AddImage(inner, Color(0, 1, 0, 1), -150, -150, 400, 400);  // green everywhere, clipped
    harness.Step();
    Engine::Image frame = harness.Capture();
    KeepShot(frame, "mask_nested");
    struct Probe {
        int x, y;
        Rgb expected;
    };
    // The probes straddle the edges: 299 is green and 301 black at the outer limit, 199 is still
    // red just left of Inner, and 99 is outside both masks.
    for (const Probe& p : std::vector<Probe>{{150, 150, {255, 0, 0}},
                                             {250, 250, {0, 255, 0}},
                                             {299, 299, {0, 255, 0}},
                                             {301, 250, kBlack},
                                             {250, 301, kBlack},
                                             {99, 150, kBlack},
                                             {150, 99, kBlack},
                                             {199, 250, {255, 0, 0}}})
        EXPECT_TRUE(Near(At(frame, p.x, p.y), p.expected))
            << p.x << "," << p.y << " " << Show(At(frame, p.x, p.y));
    // The counter runs on from frame to frame, so the draws of one frame are the difference across
    // a Step. Two images under different masks still go out in one call.
    CanvasRenderer* renderer = CanvasRenderer::Of(harness.runtime());
    const int calls = renderer->drawCallCount();
    harness.Step();
    EXPECT_EQ(renderer->drawCallCount() - calls, 1) << "clipping keeps one batch";

    // Switching the mask off shows everything again.
    for (RectMask2D* mask : inner->GetComponents<RectMask2D>())
        mask->SetEnabled(false);
    outer->GetComponent<RectMask2D>()->SetEnabled(false);
    harness.Step();
    frame = harness.Capture();
    // Both images start at 50, so with the masks off they overlap at (60, 60), and green must win
    // there as the one drawn later.
    EXPECT_TRUE(Near(At(frame, 60, 60), Rgb{0, 255, 0})) << Show(At(frame, 60, 60));
}

// Runs the same scene with the override off and on. Off, the nested canvas is drawn as part of its
// root at order 0 and its own 5 counts for nothing; on, that 5 ranks it above both roots.
TEST(CanvasNesting, OverridingCanvasDrawsAtItsOwnOrderAmongRoots) {
    for (bool override : {false, true}) {
        SCOPED_TRACE(override);
        Harness harness(Graphics(400, 400));
        harness.NewScene();
        Canvas* low = MakeCanvas(0);
        Canvas* high = MakeCanvas(1);
        AddImage(high->gameObject(), Color(0, 1, 0, 1), 0, 0, 200, 200);
        Canvas* nested = MakeCanvas(5, low->gameObject());
        nested->overrideSorting = override;
        // The nested canvas starts at the screen's corner, so positions inside it equal screen
        // pixels.
        Place(nested->gameObject(), 0, 0, 400, 400);
        AddImage(nested->gameObject(), Color(1, 0, 0, 1), 100, 100, 200, 200);
        // The root canvas's own later sibling stays in the root's batch either way.
        AddImage(low->gameObject(), Color(0, 0, 1, 1), 250, 250, 100, 100);
        harness.Step();
        const Engine::Image frame = harness.Capture();
        // Red from the nested canvas and green from the root of order 1 overlap here: green wins
        // at order 0 against 1, red at 5 against 1.
        EXPECT_TRUE(Near(At(frame, 150, 150), override ? Rgb{255, 0, 0} : Rgb{0, 255, 0}))
            << Show(At(frame, 150, 150));
        // Red and blue overlap here, outside the green. Blue is the later sibling and covers red
        // unless the override lifts red out of their common root.
        EXPECT_TRUE(Near(At(frame, 275, 275), override ? Rgb{255, 0, 0} : Rgb{0, 0, 255}))
            << Show(At(frame, 275, 275));
    }
}

}  // namespace
