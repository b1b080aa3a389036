// Immediate-mode labels drawn from OnGUI: where they land (top-left pixels), their style and
// tint, and that they are in the frame's captures over the canvases.
#include "platform/ui/GUI.h"

#include <gtest/gtest.h>

#include <functional>

#include "CanvasTestSupport.h"
#include "platform/core/Behaviour.h"
#include "platform/render/Texture2D.h"

using namespace Engine;
using namespace Engine::CanvasTesting;
using Engine::Testing::Harness;

namespace {

// Lets a test supply its drawing as a function, which OnGUI runs during a Step. A test can swap
// `draw` between steps, and while none is set nothing is drawn.
class Drawer : public Behaviour {
public:
    std::function<void()> draw;

protected:
    void OnGUI() override {
        if (draw) draw();
    }
};

// The box of pixels brighter than `threshold` in any channel, in top-left coordinates.
struct Box {
    // The limits start inside out, so the first bright pixel sets all four: one at (7, 3) gives x0
    // = x1 = 7 and y0 = y1 = 3. The edges are inclusive, and with no pixel found x1 stays below
    // x0, which is what empty() tests.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0; }
};
Box Ink(const Engine::Image& frame, int threshold = 100) {
    Box b;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = frame.pixel(x, y);
            // The brightest channel decides, so pure red text counts as ink just as white does.
            // With the default threshold a value of 99 is skipped.
            if (std::max({p[0], p[1], p[2]}) < threshold) continue;
            b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
        }
    return b;
}

TEST(GUI, LabelLandsInItsTopLeftRectangleInTheStylesColourAndAlignment) {
    Harness harness(Graphics(400, 300));
    harness.NewScene();
    GameObject* g = GameObject::Create("Overlay");
    auto* d = g->AddComponent<Drawer>();
    GUI::LabelStyle style;
    style.fontSize = 30;
    // `style` is captured by reference, so the alignment changed further down takes effect at the
    // next Step without setting `draw` again.
    d->draw = [&] { GUI::Label(Rect(50, 20, 200, 100), "FPS: 30.00", style); };
    harness.Step();
    Engine::Image frame = harness.Capture();
    Box ink = Ink(frame);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.x0, 50);
    EXPECT_LE(ink.x0, 56);
    EXPECT_GE(ink.y0, 20);
    EXPECT_LE(ink.y0, 32) << "upper-left: near the rectangle's top";
    EXPECT_LE(ink.x1, 250);

    // Middle-left moves it down to the middle; the skin's own style and GUI::color apply.
    style.alignment = TextAnchor::MiddleLeft;
    harness.Step();
    const Box middle = Ink(harness.Capture());
    // The rectangle runs from y = 20 for 100 pixels, so its middle is 20 + 50 = 70. The tolerance
    // allows for ink that is not centred within its line.
    EXPECT_NEAR((middle.y0 + middle.y1) / 2.0, 70, 4);

    GUI::skin().label.fontSize = 30;
    d->draw = [&] {
        GUI::color() = Color(1, 0, 0, 1);
        GUI::Label(Rect(50, 20, 200, 100), "IIIIII");
    };
    harness.Step();
    frame = harness.Capture();
    ink = Ink(frame);
    ASSERT_FALSE(ink.empty());
    int red = 0, other = 0;
    for (int y = ink.y0; y <= ink.y1; ++y)
        for (int x = ink.x0; x <= ink.x1; ++x) {
            const uint8_t* q = frame.pixel(x, y);
            // The conditional picks which counter to raise. (255, 0, 0) counts as red and (255,
            // 255, 255) as other, while a dim edge pixel such as (120, 0, 0) counts as neither.
            if (q[0] > 200) (q[1] < 30 && q[2] < 30 ? red : other)++;
        }
    EXPECT_GT(red, 50);
    EXPECT_EQ(other, 0);
    // The tint was set through a reference and outlives the draw call, so it is put back by hand.
    GUI::color() = Color::white();
}

TEST(GUI, LabelIsInTheEndOfFrameCaptureAboveTheCanvas) {
    Harness harness(Graphics(200, 100));
    harness.NewScene();
    // The blue image fills the whole canvas, so any white in the capture has to come from the
    // label.
    AddImage(MakeCanvas()->gameObject(), Color(0, 0, 1, 1), 0, 0, 200, 100);
    auto* d = GameObject::Create("Overlay")->AddComponent<Drawer>();
    GUI::LabelStyle style;
    style.fontSize = 60;
    d->draw = [&] { GUI::Label(Rect(0, 0, 200, 100), "IIIIIIII", style); };
    Engine::Image captured;
    // The hook runs within Step and writes through a reference, so `captured` is declared before
    // it and read only after Step. It stays empty if the hook never ran.
    harness.runtime().endOfFrameHooks.push_back([&] {
        Texture2D shot(200, 100);
        shot.ReadPixels(Rect(0, 0, 200, 100), 0, 0);
        captured = shot.ToImage();
    });
    harness.Step();
    ASSERT_FALSE(captured.empty());
    int white = 0, blue = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const uint8_t* p = captured.pixel(x, y);
            // Each comparison adds 0 or 1. White needs all three channels and blue needs a low
            // red, so blended glyph edges count for neither.
            white += p[0] > 200 && p[1] > 200 && p[2] > 200;
            blue += p[0] < 30 && p[2] > 200;
        }
    EXPECT_GT(white, 100) << "the label is in the capture";
    EXPECT_GT(blue, 5000) << "over the canvas";
    EXPECT_EQ(GraphicsDevice::TakeGlErrors(), "");
}

}  // namespace
