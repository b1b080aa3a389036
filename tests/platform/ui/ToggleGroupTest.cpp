/*
 * Drives three toggles in one group through scripted operations, then compares the final on/off
 * pattern and the ordered log of change callbacks with expected strings. Listeners on the toggles
 * append to one string in the fixture, so a wrong order or an unwanted notification shows up as
 * well as a wrong state. A second test asks the group which members are on, before a choice, after
 * one, and after that member is destroyed.
 */
#include "platform/ui/ToggleGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

using namespace Engine;
using namespace Engine::UI;
using Engine::Testing::Harness;

namespace {

// Three toggles, each with a check mark, that join one group after taking their authored states.
struct ThreeToggles {
    Harness h;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<UI::Image*> checks;
    std::string changes;  // "0+ 1-": toggle 0 went on, then toggle 1 off

    // `authored` has one character per toggle, '1' meaning on. Indexes 0 to 2 are read without a
    // length check, so pass three characters.
    ThreeToggles(bool allowSwitchOff, const std::string& authored) {
        h.NewScene();
        group = h.Create("Group")->AddComponent<ToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < 3; ++i) {
            GameObject* object = GameObject::Create("Toggle", GameObject::TransformKind::Rect);
            object->transform()->SetParent(group->gameObject()->transform(), false);
            GameObject* check = GameObject::Create("Check", GameObject::TransformKind::Rect);
            check->transform()->SetParent(object->transform(), false);
            checks.push_back(check->AddComponent<UI::Image>());
            Toggle* t = object->AddComponent<Toggle>();
            t->SetGraphic(checks.back());
            // The state is set before the toggle joins, which is how "011" gets two toggles on for
            // the group to settle.
            t->SetIsOnWithoutNotify(authored[i] == '1');
            // The listener keeps `this`, so the fixture must stay where it was built; a copy's
            // toggles would still log into the first object.
            t->onValueChanged.AddListener([this, i](bool on) {
                changes += (changes.empty() ? "" : " ") + std::to_string(i) + (on ? "+" : "-");
            });
            // Joining comes after the listener is attached, so a notification sent while the group
            // settles two authored toggles would be logged; the "011" case expects none.
            t->SetGroup(group);
            toggles.push_back(t);
        }
    }

    std::string states() const {
        std::string s;
        for (const Toggle* t : toggles)
            s += t->isOn() ? '1' : '0';
        return s;
    }
};

enum class Op { On, Off, OnSilently, AllOff, DisableGroup, LeaveGroup, DeactivateToggle };

// The index defaults to 0 so that steps on the whole group, such as {Op::AllOff}, can leave it
// out.
struct Step {
    Op op;
    int toggle = 0;
};

TEST(ToggleGroup, HoldsAtMostOneToggleOn) {
    struct Case {
        const char* name;
        bool allowSwitchOff;
        const char* authored;
        std::vector<Step> steps;
        const char* states;
        const char* changes;
    };
    // In the first row, On 0 logs "0+"; On 1 makes the group turn 0 off before 1 reports, which
    // adds "0- 1+" and leaves "010". In the last row toggle 0 is inactive but still on, so On 1
    // logs no "0-"; Off 1 is then refused because 1 is the only active member on, leaving "110".
    const std::vector<Case> cases = {
        {"turning one on turns the other off first",
         false,
         "000",
         {{Op::On, 0}, {Op::On, 1}},
         "010",
         "0+ 0- 1+"},
        {"the one that is on cannot be turned off",
         false,
         "000",
         {{Op::On, 2}, {Op::Off, 2}},
         "001",
         "2+"},
        {"with switch-off it can", true, "000", {{Op::On, 2}, {Op::Off, 2}}, "000", "2+ 2-"},
        {"setting on what is on changes nothing", false, "010", {{Op::On, 1}}, "010", ""},
        {"nothing on stays so until a choice", false, "000", {}, "000", ""},
        {"authored with two on keeps the first, silently", false, "011", {}, "010", ""},
        {"a silent choice still turns the other off, silently",
         false,
         "100",
         {{Op::OnSilently, 2}},
         "001",
         ""},
        {"all off clears even a group without switch-off",
         false,
         "100",
         {{Op::AllOff}},
         "000",
         "0-"},
        {"a switched-off group makes no rules",
         false,
         "100",
         {{Op::DisableGroup}, {Op::On, 1}, {Op::Off, 0}},
         "010",
         "1+ 0-"},
        {"a toggle that left the group is free",
         false,
         "100",
         {{Op::LeaveGroup, 1}, {Op::On, 1}},
         "110",
         "1+"},
        {"an inactive member neither counts nor is turned off",
         false,
         "100",
         {{Op::DeactivateToggle, 0}, {Op::On, 1}, {Op::Off, 1}},
         "110",
         "1+"},
    };
    for (const Case& c : cases) {
        ThreeToggles f(c.allowSwitchOff, c.authored);
        for (const Step& s : c.steps) {
            // Looked up for group steps too, where the default index 0 is valid and the pointer
            // goes unused.
            Toggle* t = f.toggles[size_t(s.toggle)];
            switch (s.op) {
                case Op::On:
                    t->SetIsOn(true);
                    break;
                case Op::Off:
                    t->SetIsOn(false);
                    break;
                case Op::OnSilently:
                    t->SetIsOnWithoutNotify(true);
                    break;
                case Op::AllOff:
                    f.group->SetAllTogglesOff();
                    break;
                case Op::DisableGroup:
                    f.group->SetEnabled(false);
                    break;
                case Op::LeaveGroup:
                    t->SetGroup(nullptr);
                    break;
                case Op::DeactivateToggle:
                    t->gameObject()->SetActive(false);
                    break;
            }
        }
        EXPECT_EQ(f.states(), c.states) << c.name;
        EXPECT_EQ(f.changes, c.changes) << c.name;
        // The check mark shows exactly while its toggle is on.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(f.checks[i]->enabled(), f.toggles[i]->isOn()) << c.name << " check " << i;
    }
}

TEST(ToggleGroup, ReportsItsMembersThatAreOn) {
    ThreeToggles f(true, "000");
    EXPECT_FALSE(f.group->AnyTogglesOn());
    EXPECT_EQ(f.group->GetFirstActiveToggle(), nullptr);
    f.toggles[1]->SetIsOn(true);
    EXPECT_TRUE(f.group->AnyTogglesOn());
    EXPECT_EQ(f.group->GetFirstActiveToggle(), f.toggles[1]);
    EXPECT_EQ(f.group->ActiveToggles(), std::vector<Toggle*>{f.toggles[1]});
    // A destroyed member drops out.
    Object::DestroyImmediate(f.toggles[1]->gameObject());
    // No frame is stepped after the destruction, so the group has to forget the member at once and
    // not on a later update.
    EXPECT_FALSE(f.group->AnyTogglesOn());
}

}  // namespace
