/*
 * Tests the toggle button and its grouping: a click turns one toggle on and the others of its
 * group off, while setting a value from code touches that toggle alone. ToggleRow builds toggles
 * under one parent, subscribes to their change and click events, and offers the results as an
 * event list and a string of states. The tests set the grouping options through a setUp function
 * that runs before a toggle becomes active. A last test loads a scene from JSON and taps the
 * toggles on screen through bound buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/testing/Harness.h"
#include "ui/ToggleButton.h"

using namespace Engine;
using namespace Project::UI;

namespace {

// A row of toggles, each with its "On" and "Off" objects, under one parent; every state change
// and click is written to `events` as "<index> changed|click on|off".
class ToggleRow {
public:
    // The default of -1 equals no index, so every toggle starts off. setUp is applied to each
    // toggle of the row.
    ToggleRow(Testing::Harness& h, int count, int initiallyOn = -1,
              const std::function<void(ToggleButton&)>& setUp = {}) {
        h.NewScene();
        row = h.Create("Row");
        for (int i = 0; i < count; ++i)
            toggles.push_back(
                Add(row->transform(), "Toggle" + std::to_string(i), i == initiallyOn, setUp));
        // Subscribing comes after all toggles are active, so an event raised while they start up
        // is not recorded.
        Listen();
    }

    // Returns the toggle without putting it in toggles or subscribing to it. A test that calls
    // this directly gets a toggle that States and events leave out.
    ToggleButton* Add(Transform* parent, const std::string& name, bool on,
                      const std::function<void(ToggleButton&)>& setUp) {
        GameObject* object = GameObject::Create(name);
        // Kept inactive until its fields are set, so the toggle first becomes active with its
        // state objects, initial value and options in place.
        object->SetActive(false);
        object->transform()->SetParent(parent, false);
        auto* toggle = object->AddComponent<ToggleButton>();
        for (const char* state : {"On", "Off"}) {
            GameObject* child = GameObject::Create(state);
            child->transform()->SetParent(object->transform(), false);
            child->SetActive(std::string(state) == "Off");  // authored off
        }
        // Relies on the order of the loop above: "On" is child 0 and "Off" is child 1.
        toggle->isOnState = object->transform()->children()[0]->gameObject();
        toggle->isOffState = object->transform()->children()[1]->gameObject();
        toggle->initialValue = on;
        // Runs after the defaults above, so it can override any of them; an empty function is
        // skipped.
        if (setUp) setUp(*toggle);
        object->SetActive(true);
        return toggle;
    }

    // The handlers capture this and an index, so the row must stay at its address for as long as
    // its toggles can raise events.
    void Listen() {
        for (size_t i = 0; i < toggles.size(); ++i) {
            toggles[i]->OnToggleButtonChanged +=
                [this, i](bool on, GameObject* shown) { Record(i, "changed", on, shown); };
            toggles[i]->OnToggleButtonClick +=
                [this, i](bool on, GameObject* shown) { Record(i, "click", on, shown); };
        }
    }
    // The checks run inside the event itself, so a toggle must have switched its shown object
    // before it notifies listeners.
    void Record(size_t i, const char* what, bool on, GameObject* shown) {
        events.push_back(std::to_string(i) + " " + what + " " + (on ? "on" : "off"));
        EXPECT_EQ(shown, toggles[i]->ActiveState());
        EXPECT_EQ(shown->name(), on ? "On" : "Off");
    }
    // Gives one character per toggle in row order, so "010" means that only the middle one is on.
    // It also checks that exactly one of the two state objects is active on each toggle.
    std::string States() const {
        std::string s;
        for (auto* t : toggles) {
            s += t->IsOn() ? '1' : '0';
            EXPECT_NE(t->isOnState->activeSelf(), t->isOffState->activeSelf());
        }
        return s;
    }

    GameObject* row = nullptr;
    // Not owned. An entry dangles once its object is destroyed, and States would then read through
    // it.
    std::vector<ToggleButton*> toggles;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST(ToggleButtonTest, ClickingAnotherToggleOfTheGroupMovesTheOnState) {
    Testing::Harness h;
    ToggleRow r(h, 3, 1);
    EXPECT_EQ(r.States(), "010");
    r.toggles[2]->Toggle();
    EXPECT_EQ(r.States(), "001");
    // The clicked toggle reports its change and its click before the old one is switched off. The
    // old one reports a change but no click, and toggle 0, already off, reports nothing.
    EXPECT_EQ(r.events, (Events{"2 changed on", "2 click on", "1 changed off"}));

    r.events.clear();
    r.toggles[2]->Toggle();  // on, and switching off is not allowed
    EXPECT_EQ(r.States(), "001");
    EXPECT_TRUE(r.events.empty());
}

// Switching the only active toggle off leaves the group with none on; no other takes over.
TEST(ToggleButtonTest, AllowSwitchOffLetsAClickTurnAToggleOff) {
    Testing::Harness h;
    ToggleRow r(h, 3, 1, [](ToggleButton& t) { t.allowSwitchOff = true; });
    r.toggles[1]->Toggle();
    EXPECT_EQ(r.States(), "000");
    EXPECT_EQ(r.events, (Events{"1 changed off", "1 click off"}));
}

// SetIsOn raises the change event without a click event, and toggle 0 stays on although it belongs
// to the same group.
TEST(ToggleButtonTest, CodeSetsOneToggleAndLeavesTheGroupAlone) {
    Testing::Harness h;
    ToggleRow r(h, 3, 0);
    r.toggles[2]->SetIsOn(true);
    EXPECT_EQ(r.States(), "101");
    r.toggles[2]->SetIsOn(true);  // no change, no event
    EXPECT_EQ(r.events, (Events{"2 changed on"}));
}

// Without the parent as a group, toggle 0 keeps its state and both end up on.
TEST(ToggleButtonTest, WithoutGroupingAClickChangesOnlyItself) {
    Testing::Harness h;
    ToggleRow r(h, 2, 0, [](ToggleButton& t) { t.parentAsToggleGroup = false; });
    r.toggles[1]->Toggle();
    EXPECT_EQ(r.States(), "11");
}

TEST(ToggleButtonTest, TheGroupIsFoundUnderTheParentAsConfigured) {
    // Row ─ Toggle0, Toggle1, Box ─ Toggle3 (a grandchild), Hidden (inactive) ─ Toggle4
    struct Case {
        bool searchInChildren;
        std::vector<std::string> group;
    };
    for (const Case& c : {Case{true, {"Toggle0", "Toggle1", "Toggle3", "Toggle4"}},
                          Case{false, {"Toggle0", "Toggle1"}}}) {
        Testing::Harness h;
        auto setUp = [&](ToggleButton& t) { t.searchInChildren = c.searchInChildren; };
        ToggleRow r(h, 2, 0, setUp);
        GameObject* box = GameObject::Create("Box");
        box->transform()->SetParent(r.row->transform(), false);
        r.Add(box->transform(), "Toggle3", false, setUp);
        GameObject* hidden = GameObject::Create("Hidden");
        hidden->transform()->SetParent(r.row->transform(), false);
        // Its direct parent is Hidden, so the row is set as its group parent explicitly. It is
        // added while Hidden is still active and is hidden only afterwards.
        r.Add(hidden->transform(), "Toggle4", true, [&](ToggleButton& t) {
            setUp(t);
            t.parent = r.row->transform();
        });
        hidden->SetActive(false);
        ToggleButton* first = r.toggles[0];
        // The group is searched again here, now that Box and Hidden are in the row. The result
        // includes the searching toggle itself, follows hierarchy order and, when children are
        // searched, contains the inactive one too.
        first->Refresh();
        std::vector<std::string> names;
        for (auto& t : first->allButtonsInGroup)
            names.push_back(t->gameObject()->name());
        EXPECT_EQ(names, c.group) << c.searchInChildren;
        // No test code set this parent; the toggle took it from its place in the hierarchy.
        EXPECT_EQ(first->parent.get(), r.row->transform());
    }
}

// A toggle added after the group was found is switched off only when the group is found again.
TEST(ToggleButtonTest, AlwaysRefreshFindsTogglesAddedLater) {
    for (bool alwaysRefresh : {false, true}) {
        Testing::Harness h;
        auto setUp = [&](ToggleButton& t) { t.alwaysRefresh = alwaysRefresh; };
        ToggleRow r(h, 2, -1, setUp);
        // Starts on although it joins after the row was built, so its state after the click shows
        // whether toggle 0 knew about it.
        ToggleButton* late = r.Add(r.row->transform(), "Late", true, setUp);
        r.toggles[0]->Toggle();
        EXPECT_EQ(late->IsOn(), !alwaysRefresh) << alwaysRefresh;
    }
}

// The toggle starts on and is switched off by code. Disabling and enabling it brings the initial
// value back only when the option is set; otherwise it stays off.
TEST(ToggleButtonTest, ResetInitialOnEnableReappliesTheInitialValue) {
    for (bool reset : {false, true}) {
        Testing::Harness h;
        ToggleRow r(h, 1, 0, [&](ToggleButton& t) { t.resetInitialOnEnable = reset; });
        r.toggles[0]->SetIsOn(false);
        r.toggles[0]->gameObject()->SetActive(false);
        r.toggles[0]->gameObject()->SetActive(true);
        EXPECT_EQ(r.toggles[0]->IsOn(), reset) << reset;
    }
}

// The destroyed toggle was the one that was on, so the click would have had to switch it off. Only
// toggles 0 and 2 are read afterwards, because the row's pointer to toggle 1 is no longer valid.
TEST(ToggleButtonTest, ADestroyedToggleOfTheGroupIsSkipped) {
    Testing::Harness h;
    ToggleRow r(h, 3, 1);
    Object::DestroyImmediate(r.toggles[1]->gameObject());
    r.toggles[0]->Toggle();
    EXPECT_TRUE(r.toggles[0]->IsOn());
    EXPECT_FALSE(r.toggles[2]->IsOn());
}

}  // namespace

namespace {

// Two toggles of a scene, each clicked through a Button bound to its Toggle, tapped on screen.
TEST(ToggleButtonSceneTest, TappingABoundToggleSwitchesTheGroup) {
    // The references are full paths, so the name must be unique under Canvas/Row. The button finds
    // the method through the text "ToggleButton.Toggle", which has to follow any renaming.
    auto toggle = [](const std::string& name, float x, bool on) {
        return R"({"name": ")" + name + R"(", "rect": {"anchoredPosition": [)" + std::to_string(x) +
               R"(, 0], "sizeDelta": [96, 96]},
          "components": [{"type": "Image"},
                         {"type": "ToggleButton", "isOnState": "@Canvas/Row/)" +
               name + R"(/On", "isOffState": "@Canvas/Row/)" + name + R"(/Off", "initialValue": )" +
               (on ? "true" : "false") + R"(},
                         {"type": "Button", "onClick": [{"target": "@Canvas/Row/)" +
               name +
               R"(", "method": "ToggleButton.Toggle"}]}],
          "children": [{"name": "On", "active": false}, {"name": "Off"}]})";
    };
    const std::string scene = R"({"objects": [{"name": "Canvas", "rect": {},
      "components": [{"type": "Canvas"}],
      "children": [{"name": "Row", "rect": {}, "children": [)" +
                              toggle("Left", -100, true) + ", " + toggle("Right", 100, false) +
                              "]}]}]}";
    Testing::Harness h;
    h.NewScene();
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadText(scene, "Toggles", SceneManager::GetActiveScene(), &error))
        << error;
    h.Step();
    auto* left = GameObject::Find("Canvas/Row/Left")->GetComponent<ToggleButton>();
    auto* right = GameObject::Find("Canvas/Row/Right")->GetComponent<ToggleButton>();
    ASSERT_TRUE(left->IsOn());
    // The screen is 1280 by 800 with its centre at 640, 400. Right is anchored 100 to the right
    // and is 96 wide, so it covers x from 692 to 788 and the tap hits its middle.
    h.Tap({640 + 100, 400});
    EXPECT_TRUE(right->IsOn());
    EXPECT_FALSE(left->IsOn());
    h.Tap({640 + 100, 400});  // on already: stays on
    EXPECT_TRUE(right->IsOn());
    h.Tap({640 - 100, 400});
    EXPECT_TRUE(left->IsOn());
    EXPECT_FALSE(right->IsOn());
}

}  // namespace
