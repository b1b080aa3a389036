// Text drawn by the canvas on real headless GL: placement on whole device pixels at any scale,
// colour and fading, outline and shadow, fallbacks, order among images, and that an unchanged
// label is neither laid out nor batched again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "UiTestSupport.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphTexture.h"
#include "platform/ui/Text.h"

using namespace Engine;
using namespace Engine::CanvasTesting;
using Engine::Testing::Harness;

namespace {

// Sizes and positions count in canvas units from the parent's bottom left, through Place. Font,
// colour and effect keep their defaults; tests that need others set them on the returned label.
UI::Text* AddText(GameObject* parent, const std::string& text, float x, float y, float w, float h,
                  int fontSize = 28) {
    GameObject* g = UiObject("Text", parent);
    Place(g, x, y, w, h);
    auto* label = g->AddComponent<UI::Text>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
}

const uint8_t kBlackBg[3] = {0, 0, 0};

// The ink of a frame inside a box of it (bottom-left x, y, size).
UiTesting::InkBox InkIn(const Engine::Image& frame, int x, int y, int w, int h) {
    // The box counts y upwards while image rows run downwards, so both the read and the write
    // flip: in a frame 200 high, y = 0 reads row 199 and lands in the crop's last row, which keeps
    // the crop upright. The box must lie inside the frame.
    Engine::Image crop = Engine::Image::Filled(w, h, 0, 0, 0);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const uint8_t* p = frame.pixel(x + i, frame.height - 1 - (y + j));
            uint8_t* q = crop.pixel(i, h - 1 - j);
            q[0] = p[0], q[1] = p[1], q[2] = p[2];
        }
    return UiTesting::FindInk(crop, kBlackBg);
}

// At 1x and 2x the drawn label is exactly the layout at the device's pixel size, composited
// on whole pixels: nothing is scaled up or smeared across pixels.
TEST(CanvasText, IsLaidOutAtTheDevicePixelSizeAndLandsOnWholePixels) {
    for (float scale : {1.0f, 2.0f}) {
        for (const std::string text : {"Hello, World! AV", "Привет, мир! Ёж"}) {
            SCOPED_TRACE(text + " at " + std::to_string(scale));
            Harness harness(Graphics(800, 300));
            harness.NewScene();
            Canvas* canvas = MakeCanvas();
            canvas->gameObject()->AddComponent<CanvasScaler>()->scaleFactor = scale;
            // A fractional position: the renderer must still land on the pixel grid.
            AddText(canvas->gameObject(), text, 10.3f, 20.6f, 360, 60, 28);
            harness.Step();
            const Engine::Image frame = harness.Capture();
            KeepShot(frame,
                     "text_" + std::to_string(int(scale)) + "x_" + (text[0] == 'H' ? "en" : "ru"));

            GlyphAtlas atlas;
            TextSettings settings;
            // The label above sets no font of its own, so this has to name the font it gets by
            // default.
            settings.font = Font::Load("Fonts/Comfortaa-Regular");
            // The size in device pixels: at 2x the glyphs are laid out at 56, not laid out at 28
            // and enlarged. The rectangle passed to Build grows by the same factor, so the text
            // has the same room in proportion.
            settings.fontSize = int(28 * scale);
            const TextLayoutResult laid =
                TextLayout::Build(text, settings, Rect(0, 0, 360 * scale, 60 * scale), atlas);
            Engine::Image expected = Engine::Image::Filled(800, 300, 0, 0, 0);
            // The rectangle's top-left corner, rounded to a pixel, from the top of the frame.
            const int left = int(std::lround(10.3f * scale));
            // Canvas y runs up and frame y runs down, so the top edge is taken from the height of
            // 300. At 1x it is 300 − round(80.6) = 219, at 2x 300 − round(161.2) = 139.
            const int top = 300 - int(std::lround((20.6f + 60) * scale));
            TextLayoutResult moved = laid;
            for (GlyphQuad& q : moved.quads)
                q.rect.x += float(left), q.rect.y += float(top);
            UiTesting::CompositeText(expected, moved, atlas);
            int differing = 0, inked = 0;
            for (int y = 0; y < 300; ++y)
                for (int x = 0; x < 800; ++x) {
                    const int a = frame.pixel(x, y)[0], b = expected.pixel(x, y)[0];
                    // White text on black has equal channels, so red is enough. A difference of up
                    // to 6 in 255 is let through.
                    differing += std::abs(a - b) > 6;
                    inked += b > 128;
                }
            // Guards against two blank pictures agreeing. Inked area grows with the square of the
            // scale, so the bound is 200 pixels at 1x and 800 at 2x.
            EXPECT_GT(inked, 200 * scale * scale);
            EXPECT_EQ(differing, 0);
        }
    }
}

// The wide strokes of a large "IIIII" contain pixels the glyphs cover fully, so the brightest
// pixel shows the label's true colour without edge smoothing. A parent group's alpha of 0.5 over
// black then halves 255 to about 128.
TEST(CanvasText, TakesItsColourAndItsGroupsAlpha) {
    Harness harness(Graphics(400, 200));
    harness.NewScene();
    Canvas* canvas = MakeCanvas();
    GameObject* group = UiObject("Group", canvas->gameObject());
    Place(group, 0, 0, 400, 200);
    UI::Text* label = AddText(group, "IIIII", 10, 10, 300, 100, 80);
    label->color = Color(1, 0, 0, 1);
    harness.Step();
    auto brightest = [&](const Engine::Image& frame) {
        Rgb best{0, 0, 0};
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 320; ++x)
                if (At(frame, x, y).r > best.r) best = At(frame, x, y);
        return best;
    };
    Rgb c = brightest(harness.Capture());
    EXPECT_TRUE(Near(c, Rgb{255, 0, 0}, 2)) << Show(c);
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    harness.Step();
    c = brightest(harness.Capture());
    EXPECT_TRUE(Near(c, Rgb{128, 0, 0}, 2)) << Show(c);
}

// A white label with a red effect: where red shows around the white ink says what was drawn.
TEST(CanvasText, ShadowFallsOnOneSideAndOutlineOnAll) {
    struct Case {
        UI::TextEffect effect;
        bool left, right, above, below;  // red beside the ink on that side
    };
    for (const Case& c : std::vector<Case>{{UI::TextEffect::None, false, false, false, false},
                                           {UI::TextEffect::Shadow, false, true, false, true},
                                           {UI::TextEffect::Outline, true, true, true, true}}) {
        SCOPED_TRACE(int(c.effect));
        Harness harness(Graphics(400, 200));
        harness.NewScene();
        Canvas* canvas = MakeCanvas();
        UI::Text* label = AddText(canvas->gameObject(), "O", 100, 50, 200, 120, 80);
        label->effect = c.effect;
        label->effectColor = Color(1, 0, 0, 1);
        // Points right and down, so a shadow may show red on those two sides alone, while an
        // outline must show it on four and no effect on none.
        label->effectDistance = Vector2(3, -3);
        harness.Step();
        const Engine::Image frame = harness.Capture();
        KeepShot(frame, "text_effect_" + std::to_string(int(c.effect)));
        // The white ink's box, then look for red just outside it in the middle of each side.
        int x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x)
                if (Near(At(frame, x, y), Rgb{255, 255, 255}, 30))
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                    y1 = std::max(y1, y);
        ASSERT_GE(x1, x0);
        // (dx, dy) points outwards; k goes 1 to 3 pixels that way and t slides up to 6 pixels
        // along the side. On the left, (−1, 0), the point is (x − k, y − t).
        auto redNear = [&](int x, int y, int dx, int dy) {
            for (int k = 1; k <= 3; ++k)
                for (int t = -6; t <= 6; ++t) {
                    const Rgb p = At(frame, x + dx * k + dy * t, y + dy * k + dx * t);
                    // Smoothed white edges over black have red and green alike, so high red with
                    // low green tells the effect from the label's own edge.
                    if (p.r > 120 && p.g < 80) return true;
                }
            return false;
        };
        const int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        EXPECT_EQ(redNear(x0, my, -1, 0), c.left);
        EXPECT_EQ(redNear(x1, my, 1, 0), c.right);
        EXPECT_EQ(redNear(mx, y1, 0, 1), c.above);
        EXPECT_EQ(redNear(mx, y0, 0, -1), c.below);
    }
}

// The first text holds bytes that can't occur in UTF-8, the second a well-formed character, the
// third plain letters with a font that doesn't exist. In each case some ink must appear.
TEST(CanvasText, FallbacksAreVisibleNeverNothing) {
    struct Case {
        std::string name, text, font;
    };
    for (const Case& c :
         std::vector<Case>{{"invalid UTF-8", "\xff\xfe", "Fonts/Comfortaa-Regular"},
                           {"glyph the font lacks", "\xe4\xb8\xad", "Fonts/Comfortaa-Regular"},
                           {"missing font", "Hello", "Fonts/NoSuchFont"}}) {
        SCOPED_TRACE(c.name);
        Harness harness(Graphics(300, 120));
        harness.NewScene();
        AddText(MakeCanvas()->gameObject(), c.text, 10, 10, 280, 100, 40)->font = c.font;
        // Three frames, so that an error repeated with every frame would be counted three times;
        // the missing font must be reported just once.
        harness.Steps(3);
        EXPECT_FALSE(InkIn(harness.Capture(), 0, 0, 300, 120).empty());
        int mentions = 0;
        for (const auto& line : harness.log().Texts(LogLevel::Error))
            mentions += line.find("Fonts/NoSuchFont") != std::string::npos;
        EXPECT_EQ(mentions, c.font == "Fonts/NoSuchFont" ? 1 : 0);
    }
}

TEST(CanvasText, DrawsAboveItsObjectsImageAndBelowLaterSiblings) {
    Harness harness(Graphics(400, 200));
    harness.NewScene();
    Canvas* canvas = MakeCanvas();
    UI::Image* plate = AddImage(canvas->gameObject(), Color(0, 0, 1, 1), 0, 0, 200, 200);
    auto* label = plate->gameObject()->AddComponent<UI::Text>();
    label->text = "IIII";
    label->fontSize = 120;
    label->color = Color(1, 1, 0, 1);
    AddImage(canvas->gameObject(), Color(0, 1, 0, 1), 100, 0, 100, 200);  // covers the right half
    harness.Step();
    const Engine::Image frame = harness.Capture();
    EXPECT_FALSE(InkIn(frame, 0, 0, 100, 200).empty()) << "no text over the blue plate";
    // Blue and green have no red, so red in the right half could only be yellow text showing above
    // the sibling.
    bool yellowRight = false;
    for (int y = 0; y < 200; ++y)
        for (int x = 100; x < 200; ++x)
            yellowRight |= At(frame, x, y).r > 100;
    EXPECT_FALSE(yellowRight) << "the later sibling should cover the text";
}

// The renderer's counters are running totals, so the test compares readings taken before and
// after. Two labels cost two layouts in the first frame; three idle frames then add three draw
// calls, one a frame, but no layout and no rebuild.
TEST(CanvasText, UnchangedLabelIsNotLaidOutOrBatchedAgain) {
    Harness harness(Graphics(400, 200));
    harness.NewScene();
    Canvas* canvas = MakeCanvas();
    AddImage(canvas->gameObject(), Color(1, 1, 1, 1), 10, 10, 300, 100, "UI/Panel")->type =
        UI::ImageType::Sliced;
    UI::Text* label = AddText(canvas->gameObject(), "Score: 1", 20, 20, 280, 80);
    AddText(canvas->gameObject(), "Другая надпись", 20, 120, 280, 60);
    label->color = Color(0.2f, 0.25f, 0.4f, 1);
    harness.Step();
    KeepShot(harness.Capture(), "text_on_panel");
    CanvasRenderer* renderer = CanvasRenderer::Of(harness.runtime());
    ASSERT_NE(renderer, nullptr);
    struct Counts {
        int layouts, rebuilds, calls;
    };
    auto counts = [&] {
        return Counts{renderer->textLayoutCount(), renderer->rebuildCount(),
                      renderer->drawCallCount()};
    };
    Counts before = counts();
    EXPECT_EQ(before.layouts, 2);
    harness.Steps(3);
    Counts now = counts();
    EXPECT_EQ(now.layouts, before.layouts);
    EXPECT_EQ(now.rebuilds, before.rebuilds);
    EXPECT_EQ(now.calls - before.calls, 3) << "panel and labels share one draw call";

    struct Change {
        const char* what;
        std::function<void()> apply;
        int layouts, rebuilds;
    };
    // Colour, effect and position alter what is drawn but not where glyphs sit within the label,
    // so the layout is reused; text, font size and rectangle size need a new one. "moved only"
    // depends on the row before it, which already set 250 × 80, and the last row runs with the
    // label hidden. The numbers are increases over one frame, not totals.
    const std::vector<Change> changes = {
        {"colour", [&] { label->color = Color(1, 0, 0, 1); }, 0, 1},
        {"effect", [&] { label->effect = UI::TextEffect::Shadow; }, 0, 1},
        {"text", [&] { label->text = "Score: 2"; }, 1, 1},
        {"size", [&] { label->fontSize = 30; }, 1, 1},
        {"rectangle", [&] { Place(label->gameObject(), 20, 20, 250, 80); }, 1, 1},
        {"moved only", [&] { Place(label->gameObject(), 25, 20, 250, 80); }, 0, 1},
        {"hidden", [&] { label->gameObject()->SetActive(false); }, 0, 1},
        {"nothing", [] {}, 0, 0},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        before = counts();
        change.apply();
        harness.Step();
        now = counts();
        EXPECT_EQ(now.layouts - before.layouts, change.layouts);
        EXPECT_EQ(now.rebuilds - before.rebuilds, change.rebuilds);
    }
    EXPECT_EQ(GraphicsDevice::TakeGlErrors(), "");
}

}  // namespace
