/*
 * Drives one Selectable with real mouse, touch and group input and checks what its image shows
 * after each frame. A helper builds the widget inside a fresh scene; the first test then walks it
 * through one scripted list of steps, once for the colour tint and once for the sprite swap. The
 * steps share the widget and the pointer state, so each starts where the one before ended and
 * their order matters. The second test checks when the widget reports a screen rectangle as a
 * control, with a new scene for each case.
 */
#include "platform/ui/Selectable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EventTestSupport.h"
#include "platform/testing/Harness.h"
#include "platform/ui/CanvasGroup.h"

using namespace Engine;
using namespace Engine::UiTesting;
using Engine::Testing::Harness;
using State = Engine::UI::Selectable::SelectionState;

namespace {

// The box covers x 100 to 200 and y 100 to 180, so kOn is its centre and kOff lies clear of it.
const Vector2 kOn{150, 140}, kOff{900, 600};
// Not white, so a tint that replaced the colour instead of multiplying it would show: highlighted
// green is 0.5 * 0.8 = 0.4, not 0.8.
const Color kAuthored{1, 0.5f, 0.25f, 1};

struct Widget {
    GameObject* canvas = nullptr;
    GameObject* object = nullptr;
    UI::Image* image = nullptr;
    UI::Selectable* selectable = nullptr;
};

// Needs a scene to build in, so call NewScene first. The image gets its authored colour and sprite
// before the Selectable is added, as that look is what the widget has to return to. No target is
// assigned: the tests expect the image on the same object to be driven.
Widget Make(UI::Transition transition) {
    Widget w;
    w.canvas = MakeCanvas();
    w.object = Box("Key", w.canvas, Rect(100, 100, 100, 80));
    w.image = w.object->GetComponent<UI::Image>();
    w.image->color = kAuthored;
    w.image->sprite = "UI/Key";
    auto* s = w.object->AddComponent<UI::Selectable>();
    s->transition = transition;
    s->colors.highlightedColor = Color(0.8f, 0.8f, 0.8f, 1);
    s->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    s->colors.disabledColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    // There is no sprite for the highlighted state here, so the hover steps expect the authored
    // "UI/Key" to stay.
    s->spriteState.pressedSprite = "UI/KeyPressed";
    s->spriteState.disabledSprite = "UI/KeyOff";
    w.selectable = s;
    return w;
}

}  // namespace

// A step of a case: what happens before the frame, then what the target shows after it.
struct Step {
    const char* what;
    std::function<void(Harness&, Widget&)> act;
    State state;
    Color color;         // for ColorTint
    const char* sprite;  // for SpriteSwap
};

TEST(Selectable, TransitionsShowTheStateOnTheTarget) {
    const Color highlighted = kAuthored * Color(0.8f, 0.8f, 0.8f, 1);
    const Color pressed = kAuthored * Color(0.5f, 0.5f, 0.5f, 1);
    const Color disabled = kAuthored * Color(0.5f, 0.5f, 0.5f, 0.5f);
    // The mouse is left at kOff before the finger steps, so lifting the finger gives Normal; over
    // the box it would be Highlighted. The move to kOn while disabled shows nothing at first, but
    // the hover is remembered and appears once the group allows input again.
    const std::vector<Step> steps = {
        {"at rest", [](Harness&, Widget&) {}, State::Normal, kAuthored, "UI/Key"},
        {"the mouse over it", [](Harness& h, Widget&) { h.MouseMove(kOn); }, State::Highlighted,
         highlighted, "UI/Key"},
        {"pressed", [](Harness& h, Widget&) { h.MouseButton(0, true); }, State::Pressed, pressed,
         "UI/KeyPressed"},
        {"pressed and moved off", [](Harness& h, Widget&) { h.MouseMove(kOff); }, State::Pressed,
         pressed, "UI/KeyPressed"},
        {"released off it", [](Harness& h, Widget&) { h.MouseButton(0, false); }, State::Normal,
         kAuthored, "UI/Key"},
        {"a finger down on it", [](Harness& h, Widget&) { h.TouchDown(4, kOn); }, State::Pressed,
         pressed, "UI/KeyPressed"},
        {"the finger lifted", [](Harness& h, Widget&) { h.TouchUp(4); }, State::Normal, kAuthored,
         "UI/Key"},
        {"not interactable", [](Harness&, Widget& w) { w.selectable->interactable = false; },
         State::Disabled, disabled, "UI/KeyOff"},
        {"interactable again", [](Harness&, Widget& w) { w.selectable->interactable = true; },
         State::Normal, kAuthored, "UI/Key"},
        {"under a group that is not interactable",
         [](Harness&, Widget& w) { w.canvas->AddComponent<CanvasGroup>()->interactable = false; },
         State::Disabled, disabled, "UI/KeyOff"},
        {"hovered while disabled", [](Harness& h, Widget&) { h.MouseMove(kOn); }, State::Disabled,
         disabled, "UI/KeyOff"},
        {"the group allowing it again",
         [](Harness&, Widget& w) { w.canvas->GetComponent<CanvasGroup>()->interactable = true; },
         State::Highlighted, highlighted, "UI/Key"},
    };
    // A new harness and widget for each transition, so the CanvasGroup added by the steps and the
    // last mouse position don't carry over.
    for (UI::Transition transition : {UI::Transition::ColorTint, UI::Transition::SpriteSwap}) {
        const bool tint = transition == UI::Transition::ColorTint;
        Harness h;
        h.NewScene();
        Widget w = Make(transition);
        for (const Step& s : steps) {
            s.act(h, w);
            h.Step();
            const std::string where = std::string(tint ? "tint: " : "swap: ") + s.what;
            EXPECT_EQ(w.selectable->currentState(), s.state) << where;
            // Each transition may touch only its own property: a tint must leave the sprite alone,
            // and a swap must leave the colour at kAuthored.
            EXPECT_EQ(w.image->color, tint ? s.color : kAuthored) << where;
            EXPECT_EQ(w.image->sprite, tint ? "UI/Key" : s.sprite) << where;
        }
        // Switched off, the target shows itself as authored.
        w.selectable->SetEnabled(false);
        // No frame is stepped after the switch-off, so the authored look has to be back as soon as
        // SetEnabled returns. The last step left the widget highlighted.
        EXPECT_EQ(w.image->color, kAuthored);
        EXPECT_EQ(w.image->sprite, "UI/Key");
    }
}

TEST(Selectable, IsAControlWithItsRectangleWhileItCanBeSeen) {
    struct Case {
        const char* name;
        std::function<void(Widget&)> change;
        bool visible;
    };
    const std::vector<Case> cases = {
        {"shown", [](Widget&) {}, true},
        {"inactive", [](Widget& w) { w.object->SetActive(false); }, false},
        {"faded out by its group",
         [](Widget& w) { w.canvas->AddComponent<CanvasGroup>()->alpha = 0; }, false},
        {"its canvas switched off",
         [](Widget& w) { w.canvas->GetComponent<Canvas>()->SetEnabled(false); }, false},
        {"off the screen",
         [](Widget& w) { RectOf(w.object)->SetAnchoredPosition(Vector2(2000, 100)); }, false},
    };
    for (const Case& c : cases) {
        Harness h;
        h.NewScene();
        Widget w = Make(UI::Transition::ColorTint);
        c.change(w);
        h.Step();
        Rect r;
        // The return value tells whether the control can be seen; the rectangle is compared only
        // when it is true.
        EXPECT_EQ(w.selectable->ControlScreenRect(&r), c.visible) << c.name;
        if (c.visible) EXPECT_EQ(r, Rect(100, 100, 100, 80)) << c.name;
        // A plain Selectable has no event of its own to report, whether it is visible or not.
        EXPECT_TRUE(w.selectable->ControlBindings().empty());
    }
}
