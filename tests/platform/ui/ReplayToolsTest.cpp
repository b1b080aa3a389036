// What the replay's `tap-on` finds and what `state` lists of the interface, on a small screen of
// test controls laid out from the top-left corner, so that both orientations give known rects.
#include <gtest/gtest.h>

#include "platform/core/RectTransform.h"
#include "platform/core/StateProviders.h"
#include "platform/input/ReplayTargets.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestControl.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ReplayTools.h"
#include "platform/ui/VisibleControls.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;
using Json = StateProviders::Json;

namespace {

using Engine::Testing::TestControl;

// The inset is measured from the top-left corner, or from the top right when fromRight is set. The
// returned control lets callers switch off one property and so make one reason for refusing a tap.
TestControl* Bind(GameObject* parent, const std::string& name, Vector2 inset,
                  std::vector<UI::ControlBinding> bindings, bool fromRight = false) {
    return TestControl::Make(parent, name, inset, std::move(bindings), fromRight);
}

// A keypad whose hierarchy order (1, 2, 3) differs from its reading order (3, 1, 2), and
// controls that must never be tapped: hidden, inactive, disabled, not interactable.
void BuildPad(Harness& h) {
    // The new scene must exist before the pad's objects are created, and the single step at the
    // end comes after everything is built. The state test relies on that count when it expects
    // frame 1.
    h.NewScene();
    GameObject* pad = GameObject::Create("Pad", GameObject::TransformKind::Rect);
    auto* padRect = static_cast<RectTransform*>(pad->transform());
    padRect->SetAnchorMin({0, 0});
    padRect->SetAnchorMax({1, 1});
    padRect->SetSizeDelta({0, 0});
    // Placed from the right edge, the 100 wide key has its left side at width - 110, so it shares
    // a row with Key3 but is read after it.
    Bind(pad, "Key1", {10, 20}, {{"Pad.OnKey", "1"}}, true);
    // Two bindings on one control make it reachable by either handler name, and give it two
    // entries in the state list. The one without an argument is listed with null.
    Bind(pad, "Key2", {10, 200}, {{"Pad.OnKey", "2"}, {"Sound.Play", std::nullopt}});
    Bind(pad, "Key3", {10, 20}, {{"Pad.OnKey", "3"}});
    // Still shown, unlike the next three, so it is listed in the state and gets its own refusal
    // message.
    Bind(pad, "Help", {300, 400}, {{"Pad.OnHelp", std::nullopt}})->interactable = false;
    Bind(pad, "Close", {200, 100}, {{"Pad.OnClose", std::nullopt}})->gameObject()->SetActive(false);
    Bind(pad, "Mute", {200, 200}, {{"Pad.OnMute", std::nullopt}})->SetEnabled(false);
    Bind(pad, "Hidden", {200, 300}, {{"Pad.OnHidden", std::nullopt}})->shown = false;
    // A plain rectangle, faded out by its group.
    TestControl* faded = Bind(pad, "Faded", {300, 500}, {});
    // With the control disabled and no bindings, only the faded rectangle is left, so a path to it
    // is refused for being unseen rather than for a hidden control.
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    faded->SetEnabled(false);
    // Created without the Rect transform kind, so that a path can name an object with no rectangle
    // on screen.
    GameObject::Create("Plain");
    UI::InstallReplayTools(h.runtime());
    h.Step();
}

TEST(ReplayToolsTest, TapOnFindsTheControlOrSaysWhyNot) {
    Harness h;
    BuildPad(h);
    // These must match the screen of a default harness, since the expected points are computed
    // from them.
    const float width = 1280, height = 800;
    // The centre of a 100x50 box at the top-left corner (x, y), in pixels from the bottom left.
    auto centreOf = [&](float x, float y) { return Vector2{x + 50, height - y - 25}; };
    struct Case {
        const char* target;
        Vector2 point;
        const char* error;  // empty when found
    };
    // A number after # counts from 1 in reading order, so #1 is Key3, #2 Key1 and #3 Key2, while
    // parentheses match the bound argument whatever the order. With neither, the first in reading
    // order is taken.
    const Case cases[] = {
        {"@Pad.OnKey", centreOf(10, 20), ""},
        {"@Pad.OnKey#1", centreOf(10, 20), ""},
        {"@Pad.OnKey#2", centreOf(width - 110, 20), ""},
        {"@Pad.OnKey#3", centreOf(10, 200), ""},
        {"@Pad.OnKey(2)", centreOf(10, 200), ""},
        {"@Pad.OnKey(1)", centreOf(width - 110, 20), ""},
        {"@Sound.Play", centreOf(10, 200), ""},
        {"/Pad/Key1", centreOf(width - 110, 20), ""},
        {"/Pad", {width / 2, height / 2}, ""},
        {"@Pad.OnKey#4", {}, "only 3 visible, interactable controls are bound to Pad.OnKey"},
        {"@Pad.OnKey(9)", {}, "no visible control is bound to Pad.OnKey with that argument"},
        {"@Pad.OnHelp", {}, "the visible controls bound to Pad.OnHelp are not interactable"},
        {"@Pad.OnClose", {}, "no visible control is bound to Pad.OnClose"},
        {"@Pad.OnMute", {}, "no visible control is bound to Pad.OnMute"},
        {"@Pad.OnHidden", {}, "no visible control is bound to Pad.OnHidden"},
        {"@Nobody.Here", {}, "no visible control is bound to Nobody.Here"},
        {"/Pad/Close", {}, "the object is inactive"},
        {"/Pad/Hidden", {}, "the object's control is hidden"},
        {"/Pad/Faded", {}, "the object cannot be seen"},
        {"/Pad/Missing", {}, "no object at that path"},
        {"/Elsewhere/Key1", {}, "no object at that path"},
        {"/Plain", {}, "the object has no rectangle on screen"},
        {"part:Hair", {}, "nothing here resolves 'part:' targets"},
        {"", {}, "no target given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // No expected point is negative, so a resolver that reports success without writing the
        // point fails the comparison.
        Vector2 point{-1, -1};
        std::string why;
        const bool found = ReplayTargets::Of(h.runtime()).Resolve(c.target, &point, &why);
        // An empty error text marks a case that must be found. Where one is given, its exact
        // wording is checked and the point is ignored.
        EXPECT_EQ(found, *c.error == 0) << why;
        if (*c.error) {
            EXPECT_EQ(why, c.error);
        } else {
            EXPECT_FLOAT_EQ(point.x, c.point.x);
            EXPECT_FLOAT_EQ(point.y, c.point.y);
        }
    }
}

TEST(ReplayToolsTest, APrefixResolverTakesItsTargets) {
    Harness h;
    BuildPad(h);
    std::string seen;
    ReplayTargets::Of(h.runtime())
        .Set("part:", [&](const std::string& t, Vector2* p, std::string*) {
            // The resolver receives the whole target, prefix included, and the point it writes
            // must come back unchanged.
            seen = t;
            *p = {7, 8};
            return true;
        });
    Vector2 point;
    std::string why;
    ASSERT_TRUE(ReplayTargets::Of(h.runtime()).Resolve("part:Hair", &point, &why)) << why;
    EXPECT_EQ(seen, "part:Hair");
    EXPECT_EQ(point, (Vector2{7, 8}));
    // The interface's own prefixes keep working beside it.
    EXPECT_TRUE(ReplayTargets::Of(h.runtime()).Resolve("@Pad.OnKey", &point, &why)) << why;
}

// Both screens are 800 high, so only Key1, placed from the right, moves: its x is 1170 on the wide
// screen and 340 on the narrow one.
TEST(ReplayToolsTest, StateListsVisibleControlsFromTheTopLeftInBothOrientations) {
    for (const auto [width, height] : {std::pair{1280, 800}, std::pair{450, 800}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        HarnessOptions options;
        options.width = width;
        options.height = height;
        Harness h(options);
        BuildPad(h);
        // Rects here run from the top-left corner with y down, unlike the tap points, which count
        // y from the bottom.
        auto entry = [](Json handler, Json argument, float x, float y, bool interactable) {
            return Json{{"handler", handler},
                        {"argument", argument},
                        {"rect", {x, y, 100.0f, 50.0f}},
                        {"interactable", interactable}};
        };
        const float right = float(width) - 110;
        // Rows go from top to bottom and, within a row, from left to right. Help comes last with
        // interactable false; the inactive, disabled and hidden controls are absent.
        const Json expected = {
            entry("Pad.OnKey", "3", 10, 20, true),
            entry("Pad.OnKey", "1", right, 20, true),
            entry("Pad.OnKey", "2", 10, 200, true),
            entry("Sound.Play", nullptr, 10, 200, true),
            entry("Pad.OnHelp", nullptr, 300, 400, false),
        };
        const Json snapshot =
            StateProviders::Of(h.runtime()).Snapshot(h.runtime().time().frameCount);
        EXPECT_EQ(snapshot["controls"], expected) << snapshot.dump(1);
        EXPECT_EQ(snapshot["frame"], 1);
    }
}

}  // namespace

TEST(ReplayToolsTest, AControlUnderAnotherPanelIsNotInteractable) {
    // A popup's backdrop over a screen: the buttons beneath still show, but a tap at their
    // centre lands on the backdrop, so the tools must not press them.
    Harness h;
    h.NewScene();
    GameObject* canvas = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    canvas->AddComponent<Canvas>();
    TestControl* key = Bind(canvas, "Key", {10, 20}, {{"Pad.OnKey", "1"}});
    key->gameObject()->AddComponent<UI::Image>();
    UI::InstallReplayTools(h.runtime());
    h.Step();
    // The size is asserted first because the next line indexes the list, and an empty one must
    // stop the test.
    ASSERT_EQ(UI::FindVisibleControls(h.runtime()).size(), 1u);
    EXPECT_TRUE(UI::FindVisibleControls(h.runtime())[0].interactable);

    // Added to the canvas after the key, the backdrop is the later sibling and lies over it. It
    // stretches across the whole canvas, so it also covers the key's centre.
    GameObject* cover = GameObject::Create("Backdrop", GameObject::TransformKind::Rect);
    cover->transform()->SetParent(canvas->transform(), false);
    auto* rect = static_cast<RectTransform*>(cover->transform());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    auto* backdrop = cover->AddComponent<UI::Image>();
    h.Step();
    ASSERT_EQ(UI::FindVisibleControls(h.runtime()).size(), 1u) << "still seen";
    EXPECT_FALSE(UI::FindVisibleControls(h.runtime())[0].interactable) << "but covered";
    Vector2 point;
    std::string why;
    EXPECT_FALSE(ReplayTargets::Of(h.runtime()).Resolve("@Pad.OnKey", &point, &why));
    // A covered control is refused with the same message as one whose own interactable flag is
    // off.
    EXPECT_EQ(why, "the visible controls bound to Pad.OnKey are not interactable");

    backdrop->raycastTarget = false;  // a backdrop that lets taps through covers nothing
    h.Step();
    EXPECT_TRUE(UI::FindVisibleControls(h.runtime())[0].interactable);
}
