/*
 * Checks the parental gate as its prefab is really built: its bindings, its text, the taps that
 * enter the code, and the size and spacing of its buttons. A small fixture loads the scene and
 * fetches the gate from the popup manager. The tests then show the gate and step a frame before
 * they look up buttons or tap them. Buttons are found by what they call, so the checks don't
 * depend on object names or on where the layout puts them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/device/SystemLanguage.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Button.h"
#include "ui/PopupManager.h"
#include "ui/PopupParentalControlView.h"

using namespace Engine;
using namespace Project::UI;

namespace {

// The gate's prefab under a popup manager on a canvas of constant pixel size, as screens place
// their popups.
const char* kGateScene = R"({"objects": [
  {"name": "Main Camera", "components": [{"type": "Camera"}]},
  {"name": "Canvas", "rect": {},
   "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
   "children": [
     {"name": "Popups", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "PopupManager"}],
      "children": [{"prefab": "Prefabs/Popups/PopupParentalControl"}]}]}
]})";

// Loads the scene, runs one frame and takes the gate from the manager. A constructor can't stop
// the test that uses it, so after a failed load gate stays null, and each test has to assert
// loaded before going on.
struct GateScreen {
    explicit GateScreen(Testing::Harness& h) : h(h) {
        // Set before the scene loads, because the code is later compared as English words.
        SystemLanguage::SetOverrideForTests("en-US");
        h.NewScene();
        std::string error;
        loaded =
            SceneLoader::LoadText(kGateScene, "GateScene", SceneManager::GetActiveScene(), &error);
        EXPECT_TRUE(loaded) << error;
        if (!loaded) return;
        h.Step();
        gate = PopupManager::Instance()->GetRegisteredPopup<PopupParentalControlView>();
    }

    // The gate's buttons by what they call: "7" … "0" for the keys, "Close" for the cross.
    std::map<std::string, UI::Button*> Buttons() const {
        std::map<std::string, UI::Button*> out;
        for (UI::Button* b : gate->gameObject()->GetComponentsInChildren<UI::Button>()) {
            const auto bindings = b->ControlBindings();
            EXPECT_EQ(bindings.size(), 1u);
            if (bindings.empty()) continue;
            // A digit key's binding carries the digit as its argument, which becomes the name. The
            // cross has no argument and falls back to its handler, PopupParentalControlView.Close.
            // Two buttons with the same name would share one entry, the later replacing the
            // earlier.
            out[bindings[0].argument.value_or(bindings[0].handler)] = b;
        }
        return out;
    }
    Vector2 Centre(UI::Button* b) const {
        Rect r;
        EXPECT_TRUE(b->ControlScreenRect(&r));
        return r.center();
    }
    // The buttons are looked up once for the whole string. A digit without a button makes at()
    // throw, which fails the test instead of skipping the tap.
    void TapKeys(const std::string& digits) {
        auto buttons = Buttons();
        for (char c : digits)
            h.Tap(Centre(buttons.at(std::string(1, c))));
    }

    // Only a reference, so the harness has to be declared before this object and outlive it.
    Testing::Harness& h;
    bool loaded = false;
    PopupParentalControlView* gate = nullptr;
};

TEST(GatePrefabTest, LoadsWithItsKeysAndCloseBoundAndHidden) {
    Testing::Harness h;
    GateScreen s(h);
    ASSERT_TRUE(s.loaded);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
    ASSERT_NE(s.gate, nullptr);
    // The manager already knows the gate while it is hidden, which is what lets screens fetch it
    // and call Show.
    EXPECT_FALSE(s.gate->gameObject()->activeSelf());
    EXPECT_EQ(s.gate->Password, "742");
    ASSERT_TRUE(s.gate->NumbersText);

    s.gate->Show([] {});
    h.Step();
    const auto buttons = s.Buttons();
    std::vector<std::string> names;
    for (auto& [name, button] : buttons)
        names.push_back(name);
    // A map iterates in key order and digits sort before letters, so this list is fixed wherever
    // the keys sit on screen.
    EXPECT_EQ(names, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                               "PopupParentalControlView.Close"}));
    EXPECT_EQ(s.gate->NumbersText->text, "seven, four, two");
}

TEST(GatePrefabTest, TappingTheCodeRunsTheActionAndTheCrossCloses) {
    Testing::Harness h;
    GateScreen s(h);
    ASSERT_TRUE(s.loaded && s.gate);
    int successes = 0;
    s.gate->Show([&] { ++successes; });
    h.Step();
    // Two of the three digits of 742 must not run the action; the last one runs it once, without a
    // separate confirming tap.
    s.TapKeys("74");
    EXPECT_EQ(successes, 0);
    s.TapKeys("2");
    EXPECT_EQ(successes, 1);

    h.Tap(s.Centre(s.Buttons().at("PopupParentalControlView.Close")));
    EXPECT_FALSE(s.gate->gameObject()->activeSelf());
    EXPECT_FALSE(PopupManager::Instance()->IsShowing());
}

// Big targets for adult fingers, apart from each other, all on screen, at any size and density.
TEST(GatePrefabTest, EveryTargetIsBigSeparateAndOnScreen) {
    struct Case {
        int width, height;
        float dpi;
    };
    for (const Case& c : {Case{1280, 800, 96}, Case{720, 1280, 96}, Case{2560, 1600, 192}}) {
        Testing::HarnessOptions options;
        options.width = c.width, options.height = c.height, options.dpi = c.dpi;
        Testing::Harness h(options);
        GateScreen s(h);
        ASSERT_TRUE(s.loaded && s.gate);
        s.gate->Show([] {});
        h.Step();
        // Limits are given at 96 dpi and scaled up with density: at 192 dpi unit is 2, so a target
        // needs 128 pixels on its shorter side and a gap of 24.
        const float unit = c.dpi / 96;
        std::vector<Rect> rects;
        for (auto& [name, button] : s.Buttons()) {
            Rect r;
            ASSERT_TRUE(button->ControlScreenRect(&r)) << name;
            EXPECT_GE(std::min(r.width, r.height), 64 * unit) << name;
            EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= c.width &&
                        r.yMax() <= c.height)
                << name << " at " << c.width << "x" << c.height;
            rects.push_back(r);
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const Rect& a = rects[i];
                const Rect& b = rects[j];
                // On each axis the larger difference is the space between the two, negative where
                // they overlap; the larger axis then counts. With a spanning x 0 to 64 and b 80 to
                // 144 in the same row, x gives 16 and y is negative, so the gap is 16. Overlapping
                // rectangles give a negative gap and fail.
                const float gap = std::max(std::max(a.xMin() - b.xMax(), b.xMin() - a.xMax()),
                                           std::max(a.yMin() - b.yMax(), b.yMin() - a.yMax()));
                EXPECT_GE(gap, 12 * unit) << i << " " << j << " at " << c.width;
            }
    }
}

}  // namespace
