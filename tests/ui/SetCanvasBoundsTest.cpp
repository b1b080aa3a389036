/*
 * Tests the component that fits a panel's anchors to the screen's safe area and, when there is a
 * notch at the top, extends it by 94 canvas units above and below. LoadPanel builds a small canvas
 * scene from JSON, a harness step lets the component apply itself, and ExpectAnchors compares the
 * result. Anchors are fractions of the screen measured from the bottom left, so expected values
 * are pixels divided by width or height.
 */
#include "ui/SetCanvasBounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/ScreenState.h"
#include "platform/testing/Harness.h"
#include "platform/ui/CanvasScaler.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// A canvas at `scale` screen pixels per unit whose full-screen panel follows the safe area.
RectTransform* LoadPanel(Harness& h, float scale) {
    // The panel starts with anchors over the whole canvas and a zero sizeDelta, so its edges lie
    // exactly on its anchors and moving the anchors moves the edges.
    const std::string scene = R"({"objects": [{"name": "Canvas", "rect": {},
        "components": [{"type": "Canvas"},
                       {"type": "CanvasScaler", "scaleFactor": )" +
                              std::to_string(scale) + R"(},
                       {"type": "SetCanvasBounds", "panel": "@Canvas/Panel",
                        "canvasRectTransform": "@Canvas"}],
        "children": [{"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                 "sizeDelta": [0, 0]}}]}]})";
    std::string error;
    // An ASSERT cannot be used in a function that returns a value, so a failed load is only
    // recorded here and callers check the returned pointer for null.
    EXPECT_TRUE(SceneLoader::LoadText(scene, "SafeArea.json", h.NewScene(), &error)) << error;
    GameObject* panel = GameObject::Find("Canvas/Panel");
    return panel ? dynamic_cast<RectTransform*>(panel->transform()) : nullptr;
}

// One pixel of 2160 is about 4.6e-4 in anchor units, so the tolerance is far below a pixel.
void ExpectAnchors(const RectTransform* panel, Vector2 min, Vector2 max) {
    EXPECT_NEAR(panel->anchorMin().x, min.x, 1e-5f);
    EXPECT_NEAR(panel->anchorMin().y, min.y, 1e-5f);
    EXPECT_NEAR(panel->anchorMax().x, max.x, 1e-5f);
    EXPECT_NEAR(panel->anchorMax().y, max.y, 1e-5f);
}

TEST(SetCanvasBounds, AnchorsThePanelToTheSafeArea) {
    struct Case {
        const char* name;
        int width, height;
        ScreenState::Insets insets;  // left, top, right, bottom
        float scale;
        Vector2 min, max;
    };
    // For the top notch at scale 1 the safe area runs from 40 to 2160 - 80 = 2080. Taking 94 from
    // the bottom gives -54 and adding 94 to the top gives 2174. At scale 2 the margin is 188
    // pixels, hence -148 and 2268.
    const std::vector<Case> cases = {
        {"no notch", 1280, 800, {}, 1, {0, 0}, {1, 1}},
        {"side notches only: no margin",
         2160,
         1080,
         {100, 0, 50, 0},
         1,
         {100 / 2160.0f, 0},
         {2110 / 2160.0f, 1}},
        {"a top notch: 94 units (pixels at scale 1) below and above",
         1080,
         2160,
         {0, 80, 0, 40},
         1,
         {0, -54 / 2160.0f},
         {1, 2174 / 2160.0f}},
        {"a top notch at scale 2: 94 units are 188 pixels",
         1080,
         2160,
         {0, 80, 0, 40},
         2,
         {0, -148 / 2160.0f},
         {1, 2268 / 2160.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessOptions o;
        o.width = c.width;
        o.height = c.height;
        o.safeInsets = c.insets;
        Harness h(o);
        RectTransform* panel = LoadPanel(h, c.scale);
        ASSERT_NE(panel, nullptr);
        h.Step();
        ExpectAnchors(panel, c.min, c.max);
        if (c.insets.top > 0) {
            // The panel's top edge lies 94 canvas units above the safe area's.
            const float safeTop = float(c.height - c.insets.top);
            EXPECT_NEAR(panel->WorldRect().yMax() - safeTop, 94 * c.scale, 1e-2f);
            // An anchor above 1 means that the panel reaches past the top of the screen.
            EXPECT_GT(panel->anchorMax().y, 1);
        }
    }
}

// The stages build on each other: the anchors set by hand act as a marker that must survive an
// unchanged frame and must be overwritten by the turn.
TEST(SetCanvasBounds, ReappliesWhenTheScreenTurnsOrTheCanvasResizesAndOnlyThen) {
    HarnessOptions o;
    o.width = 1080;
    o.height = 2160;
    o.safeInsets = {0, 80, 0, 40};
    Harness h(o);
    RectTransform* panel = LoadPanel(h, 1);
    ASSERT_NE(panel, nullptr);
    h.Step();
    ExpectAnchors(panel, {0, -54 / 2160.0f}, {1, 2174 / 2160.0f});

    // An unchanged frame applies nothing, so anchors moved by hand stay.
    panel->SetAnchorMin({0.3f, 0.3f});
    panel->SetAnchorMax({0.6f, 0.6f});
    h.Step();
    ExpectAnchors(panel, {0.3f, 0.3f}, {0.6f, 0.6f});

    // Turned to landscape: applied in the frame of the turn, from the new screen.
    h.runtime().Service<ScreenState>()->Resize(2160, 1080);
    h.Step();
    // The insets stay 80 at the top and 40 at the bottom while the height drops to 1080, so the
    // safe area now runs from 40 to 1000.
    ExpectAnchors(panel, {0, (40 - 94) / 1080.0f}, {1, (1000 + 94) / 1080.0f});

    // The canvas halves its units: the same safe area, a margin of 188 pixels.
    GameObject::Find("Canvas")->GetComponent<CanvasScaler>()->scaleFactor = 2;
    h.Step();
    ExpectAnchors(panel, {0, (40 - 188) / 1080.0f}, {1, (1000 + 188) / 1080.0f});
}

}  // namespace
