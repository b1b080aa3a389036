/*
 * Feeds touch, mouse, wheel and focus input to the harness and checks which events UI::EventSystem
 * sends, to which objects and in what order. Build lays out a small screen whose handlers write to
 * the journal in Screen; a test applies input, steps the harness to have it processed, then
 * compares the journal or queries the event system directly. Input applied between two steps
 * belongs to the same frame. The table of pointer sequences goes through Op and Apply, while the
 * other tests call the harness themselves.
 */
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EventTestSupport.h"
#include "platform/testing/Harness.h"
#include "platform/ui/CanvasGroup.h"

using namespace Engine;
using namespace Engine::UiTesting;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;
using Engine::UI::EventSystem;

namespace {

// One input event of a frame.
struct Op {
    enum Kind { Down, Move, Up, MouseMove, MouseDown, MouseUp, Wheel, LoseFocus } kind;
    int id = 0;
    // Holds the screen position for touches and mouse moves. A wheel op keeps its notches in x
    // instead, and the remaining kinds leave it at zero.
    Vector2 at;
};
Op Down(int id, Vector2 at) {
    return {Op::Down, id, at};
}
Op Move(int id, Vector2 at) {
    return {Op::Move, id, at};
}
// A release has no position, because TouchUp takes only the id: the finger lifts wherever its last
// Down or Move left it.
Op Up(int id) {
    return {Op::Up, id, {}};
}
Op MouseMove(Vector2 at) {
    return {Op::MouseMove, 0, at};
}
// Mouse buttons carry no position either, so a sequence needs a MouseMove first to put the mouse
// over its target.
Op MouseDown() {
    return {Op::MouseDown, 0, {}};
}
Op MouseUp() {
    return {Op::MouseUp, 0, {}};
}
Op Wheel(float notches) {
    return {Op::Wheel, 0, {notches, 0}};
}
Op LoseFocus() {
    return {Op::LoseFocus, 0, {}};
}

// Only queues the input with the harness; the caller must step afterwards for the event system to
// act on it. Mouse buttons are always button 0.
void Apply(Harness& h, const Op& op) {
    switch (op.kind) {
        case Op::Down:
            return h.TouchDown(op.id, op.at);
        case Op::Move:
            return h.TouchMove(op.id, op.at);
        case Op::Up:
            return h.TouchUp(op.id);
        case Op::MouseMove:
            return h.MouseMove(op.at);
        case Op::MouseDown:
            return h.MouseButton(0, true);
        case Op::MouseUp:
            return h.MouseButton(0, false);
        case Op::Wheel:
            // Wheel stored the notches in x. They reach the handlers as scrollDelta.y, which is
            // what Dragger writes to the journal.
            return h.Scroll(op.at.x);
        case Op::LoseFocus:
            return h.FocusLost();
    }
}

// The screen of every case (1280x800, canvas scale 1):
//   List (drag and wheel handler) 0..600 x 0..600
//     Item (button-like) 100..300 x 100..200
//       Label (a graphic without handlers) 120..180 x 120..160
//   Other (button-like) 800..1000 x 100..200
const Vector2 kLabel{150, 140}, kItem{250, 150}, kOther{900, 150}, kList{400, 500},
    kEmpty{1100, 600};

// The journal is shared by the handlers of one screen, so its entries show the order across
// objects as well as within one.
struct Screen {
    Journal journal;
    GameObject* list = nullptr;
    GameObject* item = nullptr;
    GameObject* other = nullptr;
};

// Takes the screen by reference because the handlers keep the address of its journal: a Screen
// must not be copied or moved once it is built.
void Build(Screen& s) {
    GameObject* canvas = MakeCanvas();
    s.list = Box("List", canvas, Rect(0, 0, 600, 600));
    s.list->AddComponent<Dragger>()->journal = &s.journal;
    s.item = Box("Item", s.list, Rect(100, 100, 200, 100));
    s.item->AddComponent<Tapper>()->journal = &s.journal;
    // Boxes are placed relative to their parent, so 20,20 inside Item becomes 120,120 on the
    // screen. Label has no handler, which makes a press on it travel up to Item.
    Box("Label", s.item, Rect(20, 20, 60, 40));
    s.other = Box("Other", canvas, Rect(800, 100, 200, 100));
    s.other->AddComponent<Tapper>()->journal = &s.journal;
}

}  // namespace

// Each case replays its frames on a newly built screen and compares the whole journal, so a
// missing, extra or misplaced event fails it.
TEST(EventSystem, PointerSequencesDeliverTheseEvents) {
    struct Case {
        const char* name;
        // The outer list holds frames and the inner one the input of a single frame. An empty
        // inner list is a frame that passes without input.
        std::vector<std::vector<Op>> frames;
        Journal expected;
        // The drag threshold is 10 pixels at 96 dpi and grows in proportion, to 20 at 192. That is
        // why 15 pixels still click there and 21 drag.
        float dpi = 96;
        // Runs after Build and before the first step. Being a plain function pointer it accepts
        // only lambdas without captures, and cover is static so that they can still call it.
        void (*setup)(Screen&) = nullptr;
    };
    // A bare panel (a graphic, no handlers) laid over Other.
    static const auto cover = [](Screen& s) {
        // Added to the canvas after Other, so it lies on top of it. It spans 700..1100 x 0..400,
        // which includes kOther.
        Box("Cover", s.other->transform()->parent()->gameObject(), Rect(700, 0, 400, 400));
    };
    // In the drag case the finger moves 11 pixels, past the threshold of 10. Item has no drag
    // handler, so its parent List takes the drag: Item gets its up early, and List begins at the
    // press position and receives 11. The move to 30 then adds 30 - 11 = 19. Item is no longer
    // pressed by the release, so no click follows. A finger also exits when it lifts, whereas the
    // mouse goes on hovering, so mouse cases end without an exit unless the mouse moves off.
    const std::vector<Case> cases = {
        {"a tap on a label reaches the handler above it",
         {{Down(1, kLabel)}, {Up(1)}},
         {"Item:enter", "Item:down", "List:init", "Item:up", "Item:click 1", "Item:exit"}},
        {"a move of exactly the threshold still clicks",
         {{Down(1, kItem)}, {Move(1, kItem + Vector2(10, 0))}, {Up(1)}},
         {"Item:enter", "Item:down", "List:init", "Item:up", "Item:click 1", "Item:exit"}},
        {"past the threshold the list drags, the item is let go and nothing clicks",
         {{Down(1, kItem)},
          {Move(1, kItem + Vector2(11, 0))},
          {Move(1, kItem + Vector2(30, 0))},
          {Up(1)}},
         {"Item:enter", "Item:down", "List:init", "Item:up", "List:begin from 250,150",
          "List:drag 11", "List:drag 19", "List:end", "Item:exit"}},
        {"the threshold scales with the dpi: 15 px at 192 dpi is no drag",
         {{Down(1, kItem)}, {Move(1, kItem + Vector2(15, 0))}, {Up(1)}},
         {"Item:enter", "Item:down", "List:init", "Item:up", "Item:click 1", "Item:exit"},
         192},
        {"21 px at 192 dpi is a drag",
         {{Down(1, kItem)}, {Move(1, kItem + Vector2(21, 0))}, {Up(1)}},
         {"Item:enter", "Item:down", "List:init", "Item:up", "List:begin from 250,150",
          "List:drag 21", "List:end", "Item:exit"},
         192},
        {"released away from what it pressed: no click",
         {{Down(1, kOther)}, {Move(1, kEmpty)}, {Up(1)}},
         {"Other:enter", "Other:down", "Other:exit", "Other:up"}},
        {"back over what it pressed before the release: a click",
         {{Down(1, kOther)}, {Move(1, kEmpty)}, {Move(1, kOther)}, {Up(1)}},
         {"Other:enter", "Other:down", "Other:exit", "Other:enter", "Other:up", "Other:click 1",
          "Other:exit"}},
        {"released over another handler: neither clicks",
         {{Down(1, kOther)}, {Move(1, kItem)}, {Up(1)}},
         {"Other:enter", "Other:down", "Other:exit", "Item:enter", "Other:up", "Item:exit"}},
        {"one mouse click is one press and one click, though it also drives touch 0",
         {{MouseMove(kItem)}, {MouseDown()}, {MouseUp()}},
         {"Item:enter", "Item:down", "List:init", "Item:up", "Item:click 1"}},
        {"touch 0 without a mouse taps like any finger",
         {{Down(0, kItem)}, {Up(0)}},
         {"Item:enter", "Item:down", "List:init", "Item:up", "Item:click 1", "Item:exit"}},
        {"touch 0 presses where it touches, then the mouse hovers where it is",
         {{MouseMove(kOther)}, {Down(0, kItem)}, {Up(0)}},
         {"Other:enter", "Other:exit", "Item:enter", "Item:down", "List:init", "Item:up",
          "Item:click 1", "Item:exit", "Other:enter"}},
        {"the mouse drags like a finger",
         {{MouseMove(kItem)}, {MouseDown()}, {MouseMove(kItem + Vector2(20, 0))}, {MouseUp()}},
         {"Item:enter", "Item:down", "List:init", "Item:up", "List:begin from 250,150",
          "List:drag 20", "List:end"}},
        {"the hovering mouse enters and exits",
         {{MouseMove(kLabel)}, {MouseMove(kItem)}, {MouseMove(kOther)}, {MouseMove(kEmpty)}},
         {"Item:enter", "Item:exit", "Other:enter", "Other:exit"}},
        {"a second press in the frame of the first is a second click",
         {{Down(1, kItem), Up(1), Down(1, kItem)}, {}, {Up(1)}},
         {"Item:enter", "Item:down", "List:init", "Item:up", "Item:click 1", "Item:exit",
          "Item:enter", "Item:down", "List:init", "Item:up", "Item:click 2", "Item:exit"}},
        {"presses far apart in time count from one again",
         {{Down(1, kItem)},
          {Up(1)},
          {},
          {},
          {},
          {},
          {},
          {},
          {},
          {},
          {},
          {},
          {},
          {},
          {},
          {},
          {},
          {},
          {},
          {},
          {},
          {Down(1, kItem)},
          {Up(1)}},
         {"Item:enter", "Item:down", "List:init", "Item:up", "Item:click 1", "Item:exit",
          "Item:enter", "Item:down", "List:init", "Item:up", "Item:click 1", "Item:exit"}},
        {"losing focus cancels the press without a click",
         {{Down(1, kItem)}, {LoseFocus()}},
         {"Item:enter", "Item:down", "List:init", "Item:up", "Item:exit"}},
        {"two fingers press two things at once",
         {{Down(1, kItem), Down(2, kOther)}, {Up(1), Up(2)}},
         {"Item:enter", "Item:down", "List:init", "Other:enter", "Other:down", "Item:up",
          "Item:click 1", "Item:exit", "Other:up", "Other:click 1", "Other:exit"}},
        {"the wheel scrolls the handler under the mouse, found up the hierarchy",
         {{MouseMove(kList)}, {Wheel(1)}, {MouseMove(kItem)}, {Wheel(-2)}},
         {"List:scroll 1", "Item:enter", "List:scroll -2"}},
        {"a press on nothing sends nothing", {{Down(1, kEmpty)}, {Up(1)}}, {}},
        {"a panel laid over a button swallows the tap",
         {{Down(1, kOther)}, {Up(1)}},
         {},
         96,
         [](Screen& s) { cover(s); }},
        {"a panel whose group lets rays through passes the tap to the button beneath",
         {{Down(1, kOther)}, {Up(1)}},
         {"Other:enter", "Other:down", "Other:up", "Other:click 1", "Other:exit"},
         96,
         [](Screen& s) {
             cover(s);
             // The path relies on the default name that MakeCanvas gives to the canvas.
             GameObject::Find("Canvas/Cover")->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         }},
        {"a button under a group that is not interactable still takes the events",
         {{Down(1, kOther)}, {Up(1)}},
         {"Other:enter", "Other:down", "Other:up", "Other:click 1", "Other:exit"},
         96,
         [](Screen& s) { s.other->AddComponent<CanvasGroup>()->interactable = false; }},
        {"a graphic over everything that is no ray-cast target lets the tap through",
         {{Down(1, kItem)}, {Up(1)}},
         {"Item:enter", "Item:down", "List:init", "Item:up", "Item:click 1", "Item:exit"},
         96,
         [](Screen& s) {
             // A later sibling of List with the same rectangle, so it covers Item as well. Only
             // its raycastTarget flag lets the press reach what lies beneath.
             GameObject* over =
                 Box("OverList", s.list->transform()->parent()->gameObject(), Rect(0, 0, 600, 600));
             over->GetComponent<UI::Image>()->raycastTarget = false;
         }},
    };
    for (const Case& c : cases) {
        HarnessOptions o;
        o.dpi = c.dpi;
        // A harness for each case keeps hover, presses and click counts from leaking into the next
        // one.
        Harness h(o);
        h.NewScene();
        Screen s;
        Build(s);
        if (c.setup) c.setup(s);
        // One frame without input lets the new screen settle before the first event arrives.
        h.Step();
        for (const auto& frame : c.frames) {
            for (const Op& op : frame)
                Apply(h, op);
            // Steps once for the whole inner list, which is how a press, a release and a second
            // press can share one frame.
            h.Step();
        }
        // A few idle frames give late or repeated events the chance to show up in the journal
        // before it is compared.
        h.Steps(3);
        EXPECT_EQ(s.journal, c.expected) << c.name;
    }
}

// Slider handles both presses and drags. When List takes a drag from Item, Item gets its up before
// the drag begins; here the pressed and the dragged object are the same, so up waits for the real
// release and comes just before end. There is still no click, because the pointer was dragging.
TEST(EventSystem, AHandlerCanDragAtOnceAndADraggedObjectThatIsAlsoPressedIsNotLetGo) {
    Harness h;
    h.NewScene();
    Journal journal;
    GameObject* canvas = MakeCanvas();
    GameObject* slider = Box("Slider", canvas, Rect(100, 100, 400, 50));
    auto* dragger = slider->AddComponent<Dragger>();
    dragger->journal = &journal;
    // Makes the handler clear useDragThreshold during init, which arrives before any movement.
    dragger->dragAtOnce = true;
    slider->AddComponent<Tapper>()->journal = &journal;
    h.Step();
    h.TouchDown(1, {200, 120});
    h.Step();
    // 3 pixels are well under the threshold of 10, so the drag that follows is due to dragAtOnce
    // alone.
    h.TouchMove(1, {203, 120});
    h.Step();
    h.TouchUp(1);
    h.Steps(2);
    EXPECT_EQ(journal,
              (Journal{"Slider:enter", "Slider:down", "Slider:init", "Slider:begin from 200,120",
                       "Slider:drag 3", "Slider:up", "Slider:end", "Slider:exit"}));
}

// Inspects the pointer data itself, in the middle of a drag, instead of the journal.
TEST(EventSystem, PressPositionAndDeltaFollowThePointer) {
    Harness h;
    h.NewScene();
    Screen s;
    Build(s);
    h.Step();
    EventSystem* events = UI::EventSystem::Current();
    ASSERT_NE(events, nullptr) << "a canvas installs the event system";
    h.TouchDown(3, kItem);
    h.Step();
    // 40 pixels go past the threshold in one move, so by the next step List is dragging and Item
    // has been let go.
    h.TouchMove(3, kItem + Vector2(40, 5));
    h.Step();
    const UI::PointerEventData* p = events->pointer(3);
    ASSERT_NE(p, nullptr);
    // The press position stays where the finger went down, while position follows it and delta
    // holds the movement of this frame.
    EXPECT_EQ(p->pressPosition, kItem);
    EXPECT_EQ(p->position, kItem + Vector2(40, 5));
    EXPECT_EQ(p->delta, Vector2(40, 5));
    EXPECT_TRUE(p->dragging);
    EXPECT_EQ(p->pointerDrag.get(), s.list);
    EXPECT_EQ(p->pointerPress.get(), nullptr) << "the drag took over from the item";
    EXPECT_EQ(events->DragThresholdPixels(), 10);
}

// Follows one finger from before the press until after it has lifted. The cases show that
// raycastTarget, blocksRaycasts and the active state decide the answer, and that interactable does
// not.
TEST(EventSystem, IsPointerOverUIAnswersForTheFrameOfThePress) {
    struct Case {
        const char* name;
        Vector2 at;
        bool over;
        void (*change)(Screen&) = nullptr;
    };
    const std::vector<Case> cases = {
        {"over a graphic", kItem, true},
        {"over nothing", kEmpty, false},
        {"over a graphic that is no ray-cast target", kOther, false,
         [](Screen& s) { s.other->GetComponent<UI::Image>()->raycastTarget = false; }},
        {"over a group that lets rays through", kOther, false,
         [](Screen& s) { s.other->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"over a group that is not interactable but blocks", kOther, true,
         [](Screen& s) { s.other->AddComponent<CanvasGroup>()->interactable = false; }},
        {"over an inactive object", kOther, false, [](Screen& s) { s.other->SetActive(false); }},
    };
    for (const Case& c : cases) {
        Harness h;
        h.NewScene();
        Screen s;
        Build(s);
        // The first two cases leave this null and use the screen as built.
        if (c.change) c.change(s);
        h.Step();
        EventSystem* events = UI::EventSystem::Current();
        ASSERT_NE(events, nullptr);
        EXPECT_FALSE(events->IsPointerOverUI()) << c.name;
        h.TouchDown(1, c.at);
        h.Step();
        EXPECT_EQ(events->IsPointerOverUI(1), c.over) << c.name;
        // With finger 1 as the only pointer in play, the call without an id must agree with the
        // one that names it.
        EXPECT_EQ(events->IsPointerOverUI(), c.over) << c.name;
        h.TouchUp(1);
        h.Step();
        // The answer has to last through the frame of the release, so that code reacting to the
        // lift can still ask whether it happened over the interface.
        EXPECT_EQ(events->IsPointerOverUI(1), c.over) << c.name << ": in the frame it lifts";
        h.Step();
        EXPECT_FALSE(events->IsPointerOverUI(1)) << c.name << ": a lifted finger is gone";
        // This query takes a point rather than a pointer, so it still answers after the finger has
        // gone.
        EXPECT_EQ(UI::EventSystem::IsScreenPointOverUI(c.at), c.over) << c.name;
    }
}

// No button is pressed here: hovering alone must be enough, both under the mouse's own id and
// under touch 0.
TEST(EventSystem, TheMouseIsOverTheUIWhereItHoversAndTouchZeroIsIt) {
    Harness h;
    h.NewScene();
    Screen s;
    Build(s);
    h.Step();
    EventSystem* events = UI::EventSystem::Current();
    h.MouseMove(kOther);
    h.Step();
    EXPECT_TRUE(events->IsPointerOverUI(UI::PointerEventData::kMousePointerId));
    EXPECT_TRUE(events->IsPointerOverUI(0)) << "the mouse drives touch 0";
    h.MouseMove(kEmpty);
    h.Step();
    EXPECT_FALSE(events->IsPointerOverUI());
}

// The press ends with up and exit but without a click, although the finger never left Other. The
// release and the tap that come after the switch-off must add nothing to the journal.
TEST(EventSystem, AnEventSystemSwitchedOffSendsNothingAndLetsGoOfItsPresses) {
    Harness h;
    h.NewScene();
    Screen s;
    Build(s);
    h.Step();
    EventSystem* events = UI::EventSystem::Current();
    h.TouchDown(1, kOther);
    h.Step();
    events->enabled = false;
    h.Step();
    h.TouchUp(1);
    h.Steps(2);
    h.Tap(kOther);
    EXPECT_EQ(s.journal, (Journal{"Other:enter", "Other:down", "Other:up", "Other:exit"}));
    EXPECT_FALSE(events->IsPointerOverUI());
}

namespace {

// Removes its own object, at once, when the pointer reaches the chosen event.
struct Vanisher : Behaviour,
                  UI::IPointerEnterHandler,
                  UI::IPointerDownHandler,
                  UI::IPointerUpHandler,
                  UI::IPointerClickHandler {
    enum class When { Enter, Down, Up, Click } when = When::Down;
    Journal* journal = nullptr;
    // The entry is written before the object is destroyed, because this component goes with it and
    // no member may be touched afterwards.
    void Vanish(When now) {
        if (now != when) return;
        journal->push_back("vanish");
        Object::DestroyImmediate(gameObject());
    }
    void OnPointerEnter(UI::PointerEventData&) override { Vanish(When::Enter); }
    void OnPointerDown(UI::PointerEventData&) override { Vanish(When::Down); }
    void OnPointerUp(UI::PointerEventData&) override { Vanish(When::Up); }
    void OnPointerClick(UI::PointerEventData&) override { Vanish(When::Click); }
};

}  // namespace

// Covers destruction at each of the four events of a press. The remaining input of that press is
// still sent, so the event system has to cope with a target that no longer exists.
TEST(EventSystem, AHandlerThatDestroysItsObjectMidPressEndsThatPressQuietly) {
    using When = Vanisher::When;
    for (When when : {When::Enter, When::Down, When::Up, When::Click}) {
        Harness h;
        h.NewScene();
        Screen s;
        Build(s);
        // Two handlers on one object: the second must not be called once the first destroyed it.
        for (int i = 0; i < 2; ++i) {
            auto* v = s.item->AddComponent<Vanisher>();
            v->when = when;
            v->journal = &s.journal;
        }
        h.Step();
        // The press lands on Label, a child of Item, so the object under the finger disappears
        // together with the handler.
        h.TouchDown(1, kLabel);
        h.Step();
        // 5 pixels stay under the drag threshold; a drag would take the press away from Item and
        // the click case would never happen.
        h.TouchMove(1, kLabel + Vector2(5, 0));
        h.Step();
        h.TouchUp(1);
        h.Steps(2);
        EXPECT_EQ(GameObject::Find("Canvas/List/Item"), nullptr) << int(when);
        // Two would mean that the second Vanisher was called after the first destroyed the object,
        // and none that the chosen event never arrived.
        EXPECT_EQ(std::count(s.journal.begin(), s.journal.end(), "vanish"), 1)
            << int(when) << ": a destroyed handler is called no more";
        // A full tap elsewhere must still run through to its exit, which shows that no state of
        // the broken press gets in the way.
        h.Tap(kOther);
        EXPECT_EQ(s.journal.back(), "Other:exit") << "the event system still works";
    }
}
