// The canvas renderer on real headless GL: where images land, what is on top, fading, 9-slicing,
// raw textures, captures, batching and the placeholder for a missing sprite.
#include "platform/ui/CanvasRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Texture2D.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// Switches drawing on, so that frames can be captured, and sets the frame size in pixels.
HarnessOptions Graphics(int width = 1280, int height = 800) {
    HarnessOptions o;
    o.width = width;
    o.height = height;
    o.graphics = true;
    return o;
}

// Gives the object a RectTransform, which Place relies on; a null parent leaves it a root of the
// scene.
GameObject* UiObject(const std::string& name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, GameObject::TransformKind::Rect);
    if (parent) g->transform()->SetParent(parent->transform(), false);
    return g;
}

// Without a CanvasScaler one canvas unit is one pixel, which lets the tests use the same numbers
// for placing images and for reading pixels.
Canvas* MakeCanvas(int sortingOrder = 0) {
    Canvas* canvas = UiObject("Canvas", nullptr)->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// A rectangle at (x, y) of `w` x `h` canvas units from the parent's bottom left.
RectTransform* Place(GameObject* g, float x, float y, float w, float h) {
    auto* rt = dynamic_cast<RectTransform*>(g->transform());
    // With both anchors and the pivot at the parent's bottom left, the anchored position is the
    // rectangle's own bottom-left corner and the size delta is its whole size. Other anchors would
    // add the parent's size to it.
    rt->SetAnchorMin(Vector2::zero());
    rt->SetAnchorMax(Vector2::zero());
    rt->SetPivot(Vector2::zero());
    rt->SetAnchoredPosition(Vector2(x, y));
    rt->SetSizeDelta(Vector2(w, h));
    return rt;
}

UI::Image* AddImage(Canvas* canvas, Color color, float x, float y, float w, float h,
                    const std::string& sprite = "") {
    GameObject* g = UiObject("Image", canvas->gameObject());
    Place(g, x, y, w, h);
    auto* image = g->AddComponent<UI::Image>();
    image->color = color;
    image->sprite = sprite;
    return image;
}

// A pixel of a frame, from the bottom left.
struct Rgb {
    int r, g, b;
};
Rgb At(const Engine::Image& frame, int x, int y) {
    // Image rows run top-down while the tests count y upwards, so y is flipped: in a frame 800
    // high, y = 200 is row 599. Both coordinates must lie inside the frame.
    const uint8_t* p = frame.pixel(x, frame.height - 1 - y);
    return {p[0], p[1], p[2]};
}
// Compares channel by channel, with a little slack for rounding in blending and filtering.
bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}
std::string Show(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0};

TEST(CanvasRenderer, TintFillsItsRectangleAndNothingElse) {
    // A wide and a tall frame must give the same pixels, so placement may not depend on the shape
    // of the screen.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1280, 800}, {720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Harness harness(Graphics(w, h));
        harness.NewScene();
        Canvas* canvas = MakeCanvas();
        AddImage(canvas, Color(1, 0, 0, 1), 100, 200, 300, 150);
        harness.Step();
        const Engine::Image frame = harness.Capture();
        ASSERT_EQ(frame.width, w);
        // Opposite corner pixels and the middle. The image starts at 100 and is 300 wide, so 399
        // is its last column.
        for (auto [x, y] : std::vector<std::pair<int, int>>{{100, 200}, {399, 349}, {250, 275}})
            EXPECT_TRUE(Near(At(frame, x, y), kRed)) << x << "," << y << Show(At(frame, x, y));
        // One pixel beyond each of the four sides, to catch an error of a single pixel, and the
        // far corner of the frame.
        for (auto [x, y] : std::vector<std::pair<int, int>>{
                 {99, 275}, {400, 275}, {250, 199}, {250, 350}, {w - 1, h - 1}})
            EXPECT_TRUE(Near(At(frame, x, y), kBlack)) << x << "," << y << Show(At(frame, x, y));
    }
}

TEST(CanvasRenderer, SortOrderThenHierarchyOrderDecideWhatIsOnTop) {
    Harness harness(Graphics());
    harness.NewScene();
    Canvas* low = MakeCanvas(0);
    Canvas* high = MakeCanvas(1);
    // Red covers 0 to 200 and green 100 to 300, so (150, 150) lies in both and shows which canvas
    // is on top.
    AddImage(high, Color(1, 0, 0, 1), 0, 0, 200, 200);
    AddImage(low, Color(0, 1, 0, 1), 100, 100, 200, 200);
    // Within a canvas the later sibling covers the earlier one.
    AddImage(low, Color(0, 0, 1, 1), 500, 100, 100, 100);
    AddImage(low, Color(1, 1, 0, 1), 550, 100, 100, 100);
    harness.Step();
    Engine::Image frame = harness.Capture();
    EXPECT_TRUE(Near(At(frame, 150, 150), kRed)) << Show(At(frame, 150, 150));
    EXPECT_TRUE(Near(At(frame, 575, 150), Rgb{255, 255, 0})) << Show(At(frame, 575, 150));
    // Blue starts at 500 and yellow at 550, so 525 is blue alone and 575 is where they overlap.
    EXPECT_TRUE(Near(At(frame, 525, 150), Rgb{0, 0, 255}));

    // Only the number changes, not the hierarchy, so the new order has to be picked up from the
    // field on the next frame.
    high->sortingOrder = -1;
    harness.Step();
    frame = harness.Capture();
    EXPECT_TRUE(Near(At(frame, 150, 150), kGreen)) << Show(At(frame, 150, 150));
}

TEST(CanvasRenderer, CanvasGroupAlphaFadesTheColour) {
    Harness harness(Graphics());
    harness.NewScene();
    Canvas* canvas = MakeCanvas();
    UI::Image* image = AddImage(canvas, Color(1, 1, 1, 1), 10, 10, 100, 100);
    GameObject* parent = UiObject("Group", canvas->gameObject());
    Place(parent, 0, 0, 400, 400);
    // The group's rectangle starts at the canvas corner, so the image keeps its place on screen
    // and (60, 60) stays inside it.
    image->transform()->SetParent(parent->transform(), false);
    parent->AddComponent<CanvasGroup>()->alpha = 0.5f;
    harness.Step();
    // White at alpha 0.5 over the black background gives 255 * 0.5, about 128. The alpha sits on
    // the parent, so it must be inherited.
    const Rgb c = At(harness.Capture(), 60, 60);
    EXPECT_TRUE(Near(c, Rgb{128, 128, 128}, 2)) << Show(c);
}

TEST(CanvasRenderer, SlicedPanelKeepsItsCornersWhenStretched) {
    Harness harness(Graphics());
    harness.NewScene();
    Canvas* canvas = MakeCanvas();
    UI::Image* natural = AddImage(canvas, Color(1, 1, 1, 1), 20, 20, 96, 96, "UI/Panel");
    // Three times the natural 96 in both directions, so corners that scaled with the panel would
    // clearly differ.
    UI::Image* stretched = AddImage(canvas, Color(1, 1, 1, 1), 200, 20, 288, 288, "UI/Panel");
    natural->type = stretched->type = UI::ImageType::Sliced;
    harness.Step();
    const Engine::Image frame = harness.Capture();
    // Panel borders are [36, 32, 36, 40] (left, top, right, bottom): compare 30 x 30 at corners.
    int differing = 0, inked = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // The first pair walks from the bottom-left corner, the second inwards from the
            // top-right one. The last pixels are 20 + 95 for the natural panel, and 200 + 287
            // across and 20 + 287 up for the stretched one.
            const Rgb pairs[2][2] = {
                {At(frame, 20 + x, 20 + y), At(frame, 200 + x, 20 + y)},
                {At(frame, 20 + 95 - x, 20 + 95 - y), At(frame, 200 + 287 - x, 20 + 287 - y)}};
            for (const auto& p : pairs) {
                if (!Near(p[0], p[1], 4)) ++differing;
                // Counts samples that are not background; without this, two empty corners would
                // also compare as equal.
                if (!Near(p[0], kBlack, 8)) ++inked;
            }
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 400);  // the corners really hold the panel's picture
    // Simple stretching would scale the corner: the stretched panel's middle is the panel's.
    EXPECT_TRUE(Near(At(frame, 200 + 144, 20 + 144), At(frame, 20 + 48, 20 + 48), 4));
}

TEST(CanvasRenderer, DenseCanvasDrawsTheDoubleSizePicturePixelForPixel) {
    Harness harness(Graphics());
    harness.NewScene();
    Canvas* canvas = MakeCanvas();
    // 96 units become 192 pixels, the exact width of the @2x picture, so each of its pixels should
    // land on one pixel of the screen.
    canvas->gameObject()->AddComponent<CanvasScaler>()->scaleFactor = 2;
    AddImage(canvas, Color(1, 1, 1, 1), 10, 10, 96, 96, "UI/Panel")->type = UI::ImageType::Sliced;
    harness.Step();
    const Engine::Image frame = harness.Capture();
    Engine::Image sprite;
    std::string error;
    ASSERT_TRUE(
        ReadPng(harness.runtime().resources().Locate("UI/Panel@2x", {".png"}), &sprite, &error))
        << error;
    ASSERT_EQ(sprite.width, 192);
    int differing = 0;
    for (int sy = 0; sy < sprite.height; ++sy)
        for (int sx = 0; sx < sprite.width; ++sx) {
            const uint8_t* p = sprite.pixel(sx, sy);
            // Blending over black leaves colour * alpha / 255: a channel of 200 at alpha 128
            // becomes 100.
            const Rgb expected{p[0] * p[3] / 255, p[1] * p[3] / 255, p[2] * p[3] / 255};
            // The offset of 10 units is 20 pixels at this scale. Sprite rows run top-down, so row
            // 0 is compared at y = 20 + 191 = 211.
            if (!Near(At(frame, 20 + sx, 20 + 191 - sy), expected, 4)) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

TEST(CanvasRenderer, RawImageStretchesItsTextureTinted) {
    Harness harness(Graphics());
    harness.NewScene();
    Canvas* canvas = MakeCanvas();
    Engine::Image pixels = Engine::Image::Filled(2, 2, 255, 0, 0);
    // Rows of an Image run top-down: the top row blue, the bottom red.
    pixels.pixel(0, 0)[0] = 0, pixels.pixel(0, 0)[2] = 255;
    pixels.pixel(1, 0)[0] = 0, pixels.pixel(1, 0)[2] = 255;
    std::unique_ptr<Texture2D> texture = Texture2D::FromImage(pixels);
    // Point filtering keeps the two rows as flat colours; smoothing would mix red and blue across
    // the stretched square.
    texture->filterMode = FilterMode::Point;
    GameObject* g = UiObject("Raw", canvas->gameObject());
    Place(g, 100, 100, 200, 200);
    auto* raw = g->AddComponent<RawImage>();
    // The image gets a plain pointer, so the local unique_ptr has to keep the texture alive
    // through both captures.
    raw->texture = texture.get();
    raw->color = Color(1, 1, 1, 1);
    harness.Step();
    Engine::Image frame = harness.Capture();
    // The square spans 100 to 300, so y = 130 is in its lower half and y = 270 in its upper half.
    // Swapped colours would mean the texture is drawn upside down.
    const Rgb bottom = At(frame, 200, 130), top = At(frame, 200, 270);
    const bool redBelow = Near(bottom, kRed) && Near(top, Rgb{0, 0, 255});
    EXPECT_TRUE(redBelow) << "bottom " << Show(bottom) << " top " << Show(top);
    raw->color = Color(0.5f, 0.5f, 0.5f, 1);
    harness.Step();
    frame = harness.Capture();
    // The tint multiplies the texture: 255 * 0.5 is about 128 in red, while the channels at 0 stay
    // there.
    EXPECT_TRUE(Near(At(frame, 200, 130), Rgb{128, 0, 0}, 2)) << Show(At(frame, 200, 130));
}

TEST(CanvasRenderer, InterfaceIsInTheEndOfFrameCapture) {
    Harness harness(Graphics());
    harness.NewScene();
    AddImage(MakeCanvas(), Color(0, 1, 0, 1), 0, 0, 64, 64);
    // Starts black, so green can only come from the hook having run and read the drawn interface.
    Color captured = Color::black();
    harness.runtime().endOfFrameHooks.push_back([&captured] {
        Texture2D shot(8, 8);
        // Reads an 8 x 8 block from the middle of the 64 x 64 image; its pixel (4, 4) is screen
        // pixel (32, 32), well away from the edges.
        shot.ReadPixels(Rect(28, 28, 8, 8), 0, 0);
        captured = shot.GetPixel(4, 4);
    });
    harness.Step();
    EXPECT_NEAR(captured.g, 1, 0.02f);
    EXPECT_NEAR(captured.r, 0, 0.02f);
}

TEST(CanvasRenderer, UnchangedScreenRebuildsNothingAndBatchesOnSharedPages) {
    Harness harness(Graphics());
    harness.NewScene();
    Canvas* canvas = MakeCanvas();
    // Plain rectangles and small sprites share a page: one run.
    UI::Image* first = AddImage(canvas, Color(1, 0, 0, 1), 0, 0, 50, 50);
    AddImage(canvas, Color(0, 1, 0, 1), 60, 0, 50, 50);
    // Sliced and simple images, different sprites and flat colours are mixed on purpose: none of
    // these differences may split the batch.
    AddImage(canvas, Color(1, 1, 1, 1), 0, 100, 96, 96, "UI/Panel")->type = UI::ImageType::Sliced;
    AddImage(canvas, Color(1, 1, 1, 1), 100, 100, 96, 96, "UI/Panel");
    AddImage(canvas, Color(1, 1, 1, 1), 200, 100, 96, 80, "UI/ButtonRect");
    harness.Step();
    CanvasRenderer* renderer = CanvasRenderer::Of(harness.runtime());
    ASSERT_NE(renderer, nullptr);
    // Both counters run on, so the first frame's work is taken as the baseline and later checks
    // use differences.
    const int rebuilds = renderer->rebuildCount(), calls = renderer->drawCallCount();
    harness.Steps(3);
    EXPECT_EQ(renderer->rebuildCount(), rebuilds);
    // Three unchanged frames still draw once each, 3 calls in all, but reuse the geometry already
    // built.
    EXPECT_EQ(renderer->drawCallCount() - calls, 3 * 1);

    first->color = Color(0, 0, 1, 1);
    harness.Step();
    EXPECT_EQ(renderer->rebuildCount(), rebuilds + 1);
    // Place calls several setters, yet they lead to one rebuild at the next Step, bringing the
    // total to two after the colour change.
    Place(first->gameObject(), 5, 0, 50, 50);
    harness.Step();
    EXPECT_EQ(renderer->rebuildCount(), rebuilds + 2);
    // The moved image spans 5 to 55, so (30, 25) must show the new blue, proving that the rebuilds
    // reached the screen.
    EXPECT_TRUE(Near(At(harness.Capture(), 30, 25), Rgb{0, 0, 255}));
    EXPECT_EQ(GraphicsDevice::TakeGlErrors(), "");
}

TEST(CanvasRenderer, MissingSpriteIsLoggedOnceAndDrawsAPlaceholder) {
    Harness harness(Graphics());
    harness.NewScene();
    AddImage(MakeCanvas(), Color(1, 1, 1, 1), 0, 0, 80, 80, "UI/NoSuchSprite");
    // Three frames ask for the same missing sprite, so a message per frame would be counted three
    // times.
    harness.Steps(3);
    int mentions = 0;
    for (const auto& line : harness.log().Texts(LogLevel::Error))
        if (line.find("UI/NoSuchSprite") != std::string::npos) ++mentions;
    EXPECT_EQ(mentions, 1);
    const Engine::Image frame = harness.Capture();
    int magenta = 0, white = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            const Rgb c = At(frame, x, y);
            // Each match adds 1. Of the 80 * 80 = 6400 pixels both colours must pass 2000, so
            // neither a flat fill nor an empty area can satisfy the test.
            magenta += Near(c, Rgb{255, 0, 255}, 8);
            white += Near(c, Rgb{255, 255, 255}, 8);
        }
    EXPECT_GT(magenta, 2000);
    EXPECT_GT(white, 2000);
}

TEST(CanvasRenderer, ImageFieldsLoadFromASceneFile) {
    Engine::Testing::TempFolder assets;
    // The file is written before the harness is built with this folder as an extra asset root.
    assets.Write("Scenes/Images.json", R"({"objects": [{
        "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
        "children": [{
            "name": "Panel",
            "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                     "anchoredPosition": [40, 40], "sizeDelta": [300, 200]},
            "components": [{"type": "Image", "sprite": "UI/Panel", "color": [0, 1, 0, 1],
                            "imageType": 1, "preserveAspect": true}]
        }]
    }]})");
    HarnessOptions options = Graphics();
    options.extraAssetRoots = {assets.path()};
    Harness harness(options);
    ASSERT_NE(harness.LoadScene("Scenes/Images"), nullptr) << harness.lastError;
    harness.Step();
    GameObject* panel = GameObject::Find("Panel");
    ASSERT_NE(panel, nullptr);
    const auto* image = panel->GetComponent<UI::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, "UI/Panel");
    // The scene gives imageType as the number 1, which must load as Sliced.
    EXPECT_EQ(image->type, UI::ImageType::Sliced);
    EXPECT_TRUE(image->preserveAspect);
    // The centre of the panel: 40 + 300 / 2 = 190 and 40 + 200 / 2 = 140. The green tint removes
    // red from the sprite's colours, while how bright the green is depends on the picture, hence
    // the loose limits.
    const Rgb middle = At(harness.Capture(), 190, 140);
    EXPECT_GT(middle.g, 150) << Show(middle);
    EXPECT_LT(middle.r, 40) << Show(middle);
    EXPECT_EQ(harness.log().Count(LogLevel::Error), 0);
}

// A few panels and buttons, written as PNGs into $UI_SHOTS_DIR when it is set, so the
// look can be checked by eye at a wide and a tall size.
TEST(CanvasRenderer, ShowcaseScreenshots) {
    // Null when the variable is not set; the frames are then still drawn and checked, but not
    // written.
    const char* folder = std::getenv("UI_SHOTS_DIR");
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1280, 800}, {720, 1280}}) {
        Harness harness(Graphics(w, h));
        harness.NewScene();
        Canvas* canvas = MakeCanvas();
        auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        // Halfway between matching width and matching height, so that the wide and the tall frame
        // both get a moderate scale.
        scaler->matchWidthOrHeight = 0.5f;
        AddImage(canvas, Color(0.55f, 0.78f, 0.95f, 1), 0, 0, 4000, 4000);  // backdrop
        UI::Image* panel = AddImage(canvas, Color(1, 1, 1, 1), 40, 40, 560, 400, "UI/Panel");
        panel->type = UI::ImageType::Sliced;
        for (int i = 0; i < 3; ++i) {
            // Buttons start at 80, 250 and 420 and are 150 wide, leaving gaps of 20; the middle
            // one uses the pressed picture for comparison.
            UI::Image* button = AddImage(canvas, Color(1, 1, 1, 1), 80 + i * 170, 80, 150, 90,
                                         i == 1 ? "UI/ButtonRectPressed" : "UI/ButtonRect");
            button->type = UI::ImageType::Sliced;
        }
        AddImage(canvas, Color(1, 1, 1, 1), 80, 220, 96, 96, "UI/ButtonRound");
        AddImage(canvas, Color(1, 0.6f, 0.6f, 1), 200, 220, 96, 96, "UI/ButtonRound");
        UI::Image* track = AddImage(canvas, Color(1, 1, 1, 1), 320, 250, 240, 32, "UI/SliderTrack");
        track->type = UI::ImageType::Sliced;
        // The missing sprite is deliberate: it puts the placeholder into the picture as well.
        AddImage(canvas, Color(1, 1, 1, 1), 60, 500, 120, 120, "UI/NoSuchSprite");
        harness.Step();
        const Engine::Image frame = harness.Capture();
        ASSERT_FALSE(frame.empty());
        if (folder) {
            std::string error;
            const std::string path =
                std::string(folder) + "/ui_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
            EXPECT_TRUE(WritePng(frame, path, &error)) << error;
        }
    }
}

}  // namespace
