/*
 * Runs canvases inside a harness and checks the layout they end up with: scale, size in canvas
 * units, rectangles in pixels, draw order, and how often the layout is rebuilt. A test creates the
 * harness first, then builds its objects by hand or loads them from a JSON scene, steps a frame so
 * that the canvas picks up the screen and its scaler, and reads the results. Later changes wait
 * for another step or a direct UpdateLayout.
 */
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/core/ScreenState.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

constexpr float kEps = 1e-3f;

// Gives null for an object whose transform isn't a rectangle. The tests use the result unchecked,
// so pass objects made by MakeUiObject or given a "rect" in a scene file.
RectTransform* RectOf(GameObject* g) {
    return dynamic_cast<RectTransform*>(g->transform());
}

GameObject* MakeUiObject(const std::string& name, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name, GameObject::TransformKind::Rect);
    if (parent) g->transform()->SetParent(parent->transform(), false);
    return g;
}

Canvas* MakeCanvas(const std::string& name = "Canvas") {
    return MakeUiObject(name)->AddComponent<Canvas>();
}

// The canvas root measures the screen divided by the scale, and world rectangles come back in
// pixels. For 9:16 matched to the height the scale is 1280 / 800 = 1.6, so the canvas is 450 × 800
// units, the button is 64 × 1.6 = 102.4 px wide, and its right edge lies at 720 − 16 = 704.
TEST(Canvas, RootRectangleFollowsTheScreenAndTheScaler) {
    using Mode = CanvasScaler::ScaleMode;
    struct Case {
        const char* name;
        int width, height;
        float dpi;
        Mode mode;
        float match;
        float scale;
    };
    const std::vector<Case> cases = {
        {"16:10, match width", 1280, 800, 96, Mode::ScaleWithScreenSize, 0, 1},
        {"16:10, blend", 1280, 800, 96, Mode::ScaleWithScreenSize, 0.5f, 1},
        {"16:10, match height", 1280, 800, 96, Mode::ScaleWithScreenSize, 1, 1},
        {"9:16, match width", 720, 1280, 96, Mode::ScaleWithScreenSize, 0, 0.5625f},
        {"9:16, blend", 720, 1280, 96, Mode::ScaleWithScreenSize, 0.5f, std::sqrt(0.9f)},
        {"9:16, match height", 720, 1280, 96, Mode::ScaleWithScreenSize, 1, 1.6f},
        {"constant pixels at 96 dpi", 1280, 800, 96, Mode::ConstantPixelSize, 0, 1},
        {"constant pixels at 192 dpi", 1280, 800, 192, Mode::ConstantPixelSize, 0, 2},
        {"constant pixels at 192 dpi, 9:16", 720, 1280, 192, Mode::ConstantPixelSize, 0, 2},
    };
    for (const Case& c : cases) {
        HarnessOptions o;
        o.width = c.width;
        o.height = c.height;
        o.dpi = c.dpi;
        Harness h(o);
        Canvas* canvas = MakeCanvas();
        auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = c.mode;
        scaler->referenceResolution = {1280, 800};
        scaler->matchWidthOrHeight = c.match;
        RectTransform* full = RectOf(MakeUiObject("Full", canvas->gameObject()));
        // Anchors in opposite corners with no size delta stretch this child over the whole canvas,
        // so its world rectangle must equal the screen whatever the scale.
        full->SetAnchorMin({0, 0});
        full->SetAnchorMax({1, 1});
        full->SetSizeDelta({0, 0});
        // A 64-unit button in the top-right corner, 10 units in.
        RectTransform* button = RectOf(MakeUiObject("Button", canvas->gameObject()));
        button->SetAnchorMin({1, 1});
        button->SetAnchorMax({1, 1});
        button->SetPivot({1, 1});
        button->SetAnchoredPosition({-10, -10});
        button->SetSizeDelta({64, 64});
        h.Step();

        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.name;
        const Vector2 size = canvas->rectTransform()->sizeDelta();
        EXPECT_NEAR(size.x, c.width / c.scale, 0.01f) << c.name << ": canvas units";
        EXPECT_NEAR(size.y, c.height / c.scale, 0.01f) << c.name << ": canvas units";
        const Rect screen = full->WorldRect();
        EXPECT_NEAR(screen.x, 0, kEps) << c.name;
        EXPECT_NEAR(screen.y, 0, kEps) << c.name;
        EXPECT_NEAR(screen.width, c.width, 0.01f) << c.name;
        EXPECT_NEAR(screen.height, c.height, 0.01f) << c.name;
        const Rect b = button->WorldRect();
        EXPECT_NEAR(b.width, 64 * c.scale, 0.01f) << c.name << ": pixels";
        EXPECT_NEAR(b.xMax(), c.width - 10 * c.scale, 0.01f) << c.name;
        EXPECT_NEAR(b.yMax(), c.height - 10 * c.scale, 0.01f) << c.name;
    }
}

// layoutRebuildCount is a running total, so the rows share one canvas and must run in order. A row
// with a real change adds one; an unchanged frame adds nothing.
TEST(Canvas, UnchangedScreenRecomputesNothing) {
    Harness h;
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 800};
    GameObject* panel = MakeUiObject("Panel", canvas->gameObject());
    MakeUiObject("Label", panel);
    h.Step();
    EXPECT_EQ(canvas->layoutRebuildCount(), 1);

    struct Step {
        const char* what;
        std::function<void()> change;
        int rebuilds;  // after the frame
    };
    ScreenState* screen = h.runtime().Service<ScreenState>();
    // Later rows rely on earlier ones: "Late" becomes the panel's second child, behind "Label", so
    // GetChild(1) takes it away again and GetChild(0) then destroys the label.
    const std::vector<Step> steps = {
        {"nothing", [] {}, 1},
        {"nothing, again", [] {}, 1},
        {"a rectangle set to what it was",
         [&] {
             // A new rectangle already measures 100 × 100, so the write stores an equal value and
             // must not count as a change. A row that resized the panel earlier would break this.
             RectOf(panel)->SetSizeDelta({100, 100});
         },
         1},
        {"a rectangle moved",
         [&] {
             RectOf(panel)->SetAnchoredPosition({5, 5});
         },
         2},
        {"a nested rectangle turned",
         [&] {
             panel->transform()->GetChild(0)->SetLocalEulerAngles({0, 0, 30});
         },
         3},
        {"the screen turned to portrait", [&] { screen->Resize(720, 1280); }, 4},
        {"nothing after the turn", [] {}, 4},
        {"the scaler's match", [&] { scaler->matchWidthOrHeight = 1; }, 5},
        {"a new child", [&] { MakeUiObject("Late", panel); }, 6},
        {"a child taken away", [&] { panel->transform()->GetChild(1)->SetParent(nullptr); }, 7},
        {"a child destroyed",
         [&] { Object::DestroyImmediate(panel->transform()->GetChild(0)->gameObject()); }, 8},
        {"nothing at the end", [] {}, 8},
    };
    for (const Step& s : steps) {
        s.change();
        h.Step();
        EXPECT_EQ(canvas->layoutRebuildCount(), s.rebuilds) << s.what;
    }
    EXPECT_FALSE(canvas->UpdateLayout()) << "a second call in one frame";
}

// The scaler keeps its default mode, which follows the density: 192 dpi gives a scale of 192 / 96
// = 2, so 1280 px become 640 units. The size in pixels stays the same, so the second rebuild comes
// from the density alone.
TEST(Canvas, DensityChangesTheScaleOfConstantPixels) {
    Harness h;
    Canvas* canvas = MakeCanvas();
    canvas->gameObject()->AddComponent<CanvasScaler>();
    h.Step();
    EXPECT_NEAR(canvas->rectTransform()->sizeDelta().x, 1280, kEps);
    h.runtime().Service<ScreenState>()->dpi = 192;
    h.Step();
    EXPECT_EQ(canvas->layoutRebuildCount(), 2);
    EXPECT_NEAR(canvas->scaleFactor(), 2, kEps);
    EXPECT_NEAR(canvas->rectTransform()->sizeDelta().x, 640, kEps);
}

// Root canvases are listed by rising sortingOrder: −1, 0, 0, 5. Equal orders keep the order of
// creation, so Middle comes before Tie. The inactive object, the disabled canvas and the nested
// canvas are left out, although the nested one has the lowest number.
TEST(Canvas, SortOrderAndNestedCanvases) {
    Harness h;
    Canvas* back = MakeCanvas("Back");
    back->sortingOrder = 5;
    Canvas* front = MakeCanvas("Front");
    front->sortingOrder = -1;
    Canvas* middle = MakeCanvas("Middle");
    Canvas* tie = MakeCanvas("Tie");
    Canvas* hidden = MakeCanvas("Hidden");
    hidden->gameObject()->SetActive(false);
    Canvas* off = MakeCanvas("Off");
    off->SetEnabled(false);
    back->gameObject()->AddComponent<CanvasScaler>()->scaleFactor = 1.5f;
    GameObject* inner = MakeUiObject("Inner", back->gameObject());
    auto* nested = inner->AddComponent<Canvas>();
    nested->sortingOrder = -10;
    RectOf(inner)->SetSizeDelta({40, 30});
    h.Step();

    const std::vector<Canvas*> order = Canvas::RootCanvasesInDrawOrder();
    EXPECT_EQ(order, (std::vector<Canvas*>{front, middle, tie, back}));
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), back);
    EXPECT_NEAR(nested->scaleFactor(), 1.5f, kEps);
    // Unlike a root, a nested canvas isn't resized to the screen: 40 units × the root's 1.5 = 60
    // px.
    EXPECT_NEAR(RectOf(inner)->WorldRect().width, 60, kEps) << "keeps its own rectangle";

    // A change inside the nested canvas rebuilds the root's layout, whichever updates first.
    const int before = back->layoutRebuildCount();
    RectOf(inner)->SetSizeDelta({50, 30});
    // Called directly, without a frame between: the nested canvas hands the work to its root and
    // returns true because a rebuild took place. The root then finds nothing left to do, and the
    // rebuild is counted on the root alone.
    EXPECT_TRUE(nested->UpdateLayout());
    EXPECT_FALSE(back->UpdateLayout());
    EXPECT_EQ(back->layoutRebuildCount(), before + 1);
    EXPECT_EQ(nested->layoutRebuildCount(), 0);

    nested->SetEnabled(false);
    h.Step();
    // Read after the frame that follows the switching off, so whatever that costs isn't counted;
    // the check is about switching on.
    const int whileOff = back->layoutRebuildCount();
    nested->SetEnabled(true);
    h.Step();
    EXPECT_EQ(back->layoutRebuildCount(), whileOff + 1) << "a nested canvas enabled again";
}

// Created without the Rect kind, the object has a plain transform. The error is logged as soon as
// the component is added, before a frame runs.
TEST(Canvas, WithoutARectangleSaysSoAndLaysOutNothing) {
    Harness h;
    GameObject* plain = GameObject::Create("Plain");
    auto* canvas = plain->AddComponent<Canvas>();
    EXPECT_EQ(h.log().Count(LogLevel::Error), 1);
    h.Step();
    EXPECT_FALSE(canvas->UpdateLayout());
    EXPECT_EQ(canvas->layoutRebuildCount(), 0);
}

// Takes scene JSON through to pixels. Matched to the height, the scale is 1280 / 800 = 1.6; the
// tile, pinned to the panel's top left, is 100 × 1.6 = 160 by 50 × 1.6 = 80 px.
TEST(Canvas, SceneFileSetsTheLayoutFields) {
    // Declared before the harness, so it is destroyed after it: the folder object outlives the
    // harness that reads from it.
    Engine::Testing::TempFolder root("brushling-ui-layout");
    root.Write("Scenes/Layout.json", R"({"objects": [
      {"name": "Canvas", "rect": {},
       "components": [
         {"type": "Canvas", "sortingOrder": 3},
         {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 800],
          "screenMatchMode": 0, "matchWidthOrHeight": 1, "scaleFactor": 1},
         {"type": "CanvasGroup", "alpha": 0.5, "interactable": false}],
       "children": [
         {"name": "Panel",
          "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40],
                   "pivot": [0.5, 0.5], "anchoredPosition": [0, 0]},
          "components": [{"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false,
                          "ignoreParentGroups": false}],
          "children": [{"name": "Tile", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1],
                                                 "pivot": [0, 1], "sizeDelta": [100, 50]}}]}]}]})");
    HarnessOptions o;
    o.width = 720;
    o.height = 1280;
    o.extraAssetRoots = {root.path()};
    Harness h(o);
    ASSERT_NE(h.LoadScene("Scenes/Layout"), nullptr) << h.lastError;
    h.Step();

    GameObject* canvasObject = GameObject::Find("Canvas");
    ASSERT_NE(canvasObject, nullptr);
    auto* canvas = canvasObject->GetComponent<Canvas>();
    auto* scaler = canvasObject->GetComponent<CanvasScaler>();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_EQ(scaler->uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution, Vector2(1280, 800));
    EXPECT_NEAR(canvas->scaleFactor(), 1.6f, kEps) << "matched to the height";

    GameObject* tile = GameObject::Find("Canvas/Panel/Tile");
    ASSERT_NE(tile, nullptr);
    // The panel is inset 20 units, that is 32 px, from the 720 × 1280 screen's edges.
    const Rect r = RectOf(tile)->WorldRect();
    EXPECT_NEAR(r.x, 32, kEps);
    EXPECT_NEAR(r.yMax(), 1280 - 32, kEps);
    EXPECT_NEAR(r.width, 160, kEps);
    EXPECT_NEAR(r.height, 80, kEps);

    // Alphas multiply along the parents, 0.5 × 0.5 = 0.25, while a flag turned off by one group
    // stays off: the canvas's group clears interactable and the panel's clears blocksRaycasts. The
    // tile has no group of its own.
    const CanvasGroup::Effect e = CanvasGroup::EffectOn(tile);
    EXPECT_NEAR(e.alpha, 0.25f, kEps);
    EXPECT_FALSE(e.interactable);
    EXPECT_FALSE(e.blocksRaycasts);
}

// A string where a number belongs makes the whole load fail with null rather than fall back to a
// default, and the message must name both the field and the file.
TEST(Canvas, SceneFileWithAWrongFieldIsRejected) {
    Engine::Testing::TempFolder root("brushling-ui-layout-bad");
    root.Write("Scenes/Bad.json", R"({"objects": [{"name": "Canvas", "rect": {},
      "components": [{"type": "CanvasScaler", "matchWidthOrHeight": "half"}]}]})");
    HarnessOptions o;
    o.extraAssetRoots = {root.path()};
    Harness h(o);
    EXPECT_EQ(h.LoadScene("Scenes/Bad"), nullptr);
    EXPECT_NE(h.lastError.find("matchWidthOrHeight"), std::string::npos) << h.lastError;
    EXPECT_NE(h.lastError.find("Bad.json"), std::string::npos) << h.lastError;
}

}  // namespace
