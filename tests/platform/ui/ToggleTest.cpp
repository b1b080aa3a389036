/*
 * Sends simulated touches to a row of grouped toggles and checks which end up on, so the whole
 * path from pointer through hit image to toggle and group is exercised. Each case builds a new
 * row, because a tap changes state that would leak into the next case. The tests also cover what
 * blocks a tap, a press released elsewhere, and the bindings and screen rectangle a toggle
 * reports.
 */
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ToggleGroup.h"

using namespace Engine;
using namespace Engine::UI;
using namespace Engine::WidgetTesting;
using Engine::Testing::Harness;

namespace {

// Three 100 x 100 toggles in a row at y 400 (centres x 150, 350, 550) in one group; each has a
// background image and a check mark drawn over it, both catching the pointer.
struct ToggleRow {
    Harness h;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;

    explicit ToggleRow(bool allowSwitchOff) {
        h.NewScene();
        RectTransform* canvas = MakeCanvas();
        RectTransform* row = PlaceRect(canvas, "Row", {0, 0}, {1280, 800});
        group = row->gameObject()->AddComponent<ToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < 3; ++i) {
            RectTransform* r = PlaceRect(row, "Toggle", {100.0f + 200 * i, 400}, {100, 100});
            AddImage(r);
            // The size delta of -20 makes the mark 80 x 80 inside its 100 x 100 toggle. A tap at
            // the centre therefore lands on this child image and still has to reach the toggle on
            // the parent.
            UI::Image* check = AddImage(FillRect(r, "Checkmark", {-20, -20}));
            Toggle* t = r->gameObject()->AddComponent<Toggle>();
            t->SetGraphic(check);
            t->SetGroup(group);
            toggles.push_back(t);
        }
        h.Step();
    }

    // The centre is the left edge, 100 + 200 * i, plus half the width; keep this in step with the
    // placement in the constructor.
    void TapToggle(int i) { h.Tap({150.0f + 200 * i, 450}); }
    std::string states() const {
        std::string s;
        for (const Toggle* t : toggles)
            s += t->isOn() ? '1' : '0';
        return s;
    }
};

TEST(Toggle, TapsOnAGroupHoldOneToggleOn) {
    struct Case {
        bool allowSwitchOff;
        std::vector<int> taps;
        const char* states;
    };
    // Taps 0, 2, 1, 1 without switch-off go through "100", "001", "010" and again "010". With
    // switch-off, taps 1, 1 go through "010" and back to "000".
    const std::vector<Case> cases = {
        {false, {0}, "100"},          {false, {0, 2}, "001"},
        {false, {0, 2, 1, 1}, "010"},  // the one on stays on when tapped again
        {true, {1, 1}, "000"},        {true, {1, 2, 0}, "100"},
    };
    for (const Case& c : cases) {
        ToggleRow row(c.allowSwitchOff);
        std::string trail;
        for (int i : c.taps) {
            row.TapToggle(i);
            trail += std::to_string(i) + " ";
            // Never more than one on, after every tap.
            EXPECT_LE(row.group->ActiveToggles().size(), 1u) << trail;
        }
        EXPECT_EQ(row.states(), c.states) << "taps " << trail;
    }
}

TEST(Toggle, OnlyAnInteractableToggleTakesTheTap) {
    struct Case {
        const char* name;
        bool interactable;
        bool groupInteractable;
        bool enabled;
        bool flips;
    };
    // Each row after the first turns off just one of the three conditions, which shows that each
    // blocks the tap by itself.
    const std::vector<Case> cases = {
        {"interactable", true, true, true, true},
        {"not interactable", false, true, true, false},
        {"in a group that is not interactable", true, false, true, false},
        {"disabled", true, true, false, false},
    };
    for (const Case& c : cases) {
        ToggleRow row(true);
        Toggle* t = row.toggles[1];
        t->interactable = c.interactable;
        t->gameObject()->AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
        t->SetEnabled(c.enabled);
        row.TapToggle(1);
        // The toggle starts off and gets one tap, so being on means that the tap was taken.
        EXPECT_EQ(t->isOn(), c.flips) << c.name;
        EXPECT_EQ(t->ControlInteractable(), c.flips) << c.name;
    }
}

// The press starts at the centre of toggle 1, which spans y 400 to 500, and is released at y 650,
// well above it. A step after each touch call gives every phase its own frame.
TEST(Toggle, APressThatSlidesOffDoesNotFlipIt) {
    ToggleRow row(true);
    row.h.TouchDown(0, {350, 450});
    row.h.Step();
    row.h.TouchMove(0, {350, 650});
    row.h.Step();
    row.h.TouchUp(0);
    row.h.Step();
    EXPECT_EQ(row.states(), "000");
}

TEST(Toggle, ReportsItsBindingsAndRectToTheTools) {
    ToggleRow row(true);
    Button* target = row.h.Create("Target")->AddComponent<Button>();
    int presses = 0;
    target->onClick.AddListener([&] { ++presses; });
    Toggle* t = row.toggles[2];
    std::string error;
    // The null argument means that the binding carries no fixed value, which is why `argument` is
    // expected to be empty below.
    ASSERT_TRUE(
        t->onValueChanged.AddPersistentCall(target->gameObject(), "Button.Press", nullptr, &error))
        << error;
    const std::vector<ControlBinding> bindings = t->ControlBindings();
    ASSERT_EQ(bindings.size(), 1u);
    EXPECT_EQ(bindings[0].handler, "Button.Press");
    EXPECT_FALSE(bindings[0].argument.has_value());
    Rect rect;
    ASSERT_TRUE(t->ControlScreenRect(&rect));
    // Toggle 2 has its left edge at 100 + 200 * 2 = 500.
    EXPECT_EQ(rect.x, 500);
    EXPECT_EQ(rect.y, 400);
    EXPECT_EQ(rect.width, 100);
    // Each change calls the binding: on and off again.
    row.TapToggle(2);
    // This second tap turns the toggle off only because the row allows switch-off; otherwise it
    // would stay on and the button would count one press.
    row.TapToggle(2);
    EXPECT_EQ(presses, 2);
}

}  // namespace
