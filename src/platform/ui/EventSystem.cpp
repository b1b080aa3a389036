/*
 * Turns each frame's mouse and touch state into pointer events on UI objects. Process, hooked to
 * run after input, raycasts for the object under each pointer and passes it through Hover, Press,
 * Move and Release, which find the handlers and call them. What must last between frames, such as
 * the pressed object, the drag target and the hovered chain, is kept per pointer in pointers_,
 * while lastClicks_ outlives the pointers to count repeated clicks. Objects are held as Ref
 * because a handler may destroy them during the dispatch.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/ScreenState.h"
#include "platform/input/InputState.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/GraphicRaycaster.h"

namespace Engine::UI {

namespace {

// The result points into `touches`, so it is good only while that vector is unchanged.
const Touch* FindTouch(const std::vector<Touch>& touches, int fingerId) {
    for (const Touch& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Ended(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// `object` and its ancestors, deepest first.
std::vector<Ref<GameObject>> Chain(GameObject* object) {
    std::vector<Ref<GameObject>> out;
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        out.emplace_back(t->gameObject());
    return out;
}

// Callers test their own object for null first, since a destroyed entry in the list also reads as
// null and would match it.
bool Holds(const std::vector<Ref<GameObject>>& list, const GameObject* object) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Ref<GameObject>& r) { return r.get() == object; });
}

}  // namespace

EventSystem* EventSystem::Install(Runtime& runtime) {
    // Returning early keeps the hook single; a second one would process the same input twice in a
    // frame.
    if (auto* existing = runtime.Service<EventSystem>()) return existing;
    EventSystem& system = runtime.SetService(std::make_shared<EventSystem>());
    runtime.afterInputHooks.push_back([&system] { system.Process(); });
    return &system;
}

EventSystem* EventSystem::Of(Runtime& runtime) {
    return runtime.Service<EventSystem>();
}

EventSystem* EventSystem::Current() {
    return Runtime::HasCurrent() ? Of(Runtime::Current()) : nullptr;
}

// Scales the threshold with density so that a drag takes the same physical distance: 10 becomes 20
// pixels at 192 dpi. Without a positive dpi, 96 is assumed.
float EventSystem::DragThresholdPixels() const {
    const ScreenState* screen =
        Runtime::HasCurrent() ? Runtime::Current().Service<ScreenState>() : nullptr;
    const float dpi = screen && screen->dpi > 0 ? screen->dpi : 96;
    return dragThreshold * dpi / 96;
}

const EventSystem::Pointer* EventSystem::Find(int pointerId) const {
    // While the mouse drives touch 0, that finger has no pointer of its own, so asking for finger
    // 0 answers with the mouse's.
    if (pointerId == 0 && mouseOwnsTouch0_) pointerId = PointerEventData::kMousePointerId;
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    const Pointer* p = Find(pointerId);
    return p ? &p->data : nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    const Pointer* p = Find(pointerId);
    return enabled && p && p->data.pointerCurrentRaycast;
}

bool EventSystem::IsPointerOverUI() const {
    if (!enabled) return false;
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [](const auto& e) { return bool(e.second.data.pointerCurrentRaycast); });
}

// Casts a new ray at the given point, unlike IsPointerOverUI, which reads the result stored by the
// last Process and is false while the system is disabled.
bool EventSystem::IsScreenPointOverUI(Vector2 screenPoint) {
    return GraphicRaycaster::TopObject(screenPoint) != nullptr;
}

EventSystem::Pointer& EventSystem::Track(int pointerId) {
    Pointer& p = pointers_[pointerId];
    p.data.pointerId = pointerId;
    return p;
}

void EventSystem::Process() {
    if (!Runtime::HasCurrent()) return;
    InputState* input = Runtime::Current().Service<InputState>();
    // Pointers that ended stay in the map until the next call, so their last data can still be
    // read through pointer() in between.
    std::erase_if(pointers_, [](const auto& e) { return e.second.ended; });
    if (!enabled || !input) {
        // Losing input or being disabled in mid-press must not leave a button held down, so every
        // pointer is cancelled and dropped.
        ReleaseAll();
        return;
    }
    const std::vector<Touch>& touches = input->touches();
    if (input->mouseDelta() != Vector2() || input->scrollDelta() != 0 ||
        input->GetMouseButtonDown(0) || input->GetMouseButtonDown(1) ||
        input->GetMouseButtonDown(2))
        mouseSeen_ = true;
    // Touch 0 is the left button's own (SdlInput numbers fingers from 1): it presses for the
    // mouse pointer, where the touch is (a script may tap without moving the mouse).
    mouseOwnsTouch0_ = input->mouseDrivesTouch;
    const Touch* touch0 = mouseOwnsTouch0_ ? FindTouch(touches, 0) : nullptr;
    const auto tracked = pointers_.find(PointerEventData::kMousePointerId);
    const bool mousePressed = tracked != pointers_.end() && tracked->second.pressed;

    // The mouse: hover, its press, the wheel.
    if (mouseSeen_ || touch0 || mousePressed) {
        const bool fresh = tracked == pointers_.end();
        Pointer& mouse = Track(PointerEventData::kMousePointerId);
        PointerEventData& data = mouse.data;
        const Vector2 at = touch0 ? touch0->position : input->mousePosition();
        // A new pointer has no earlier position to measure from, so its first delta is zero
        // instead of a jump.
        data.delta = fresh ? Vector2() : at - data.position;
        data.position = at;
        const Ref<GameObject> hit(GraphicRaycaster::TopObject(data.position));
        data.pointerCurrentRaycast = hit;
        Hover(mouse, hit);
        bool down = false, up = false, canceled = false;
        if (mouseOwnsTouch0_) {
            down = touch0 && touch0->phase == TouchPhase::Began;
            // A touch that disappears without an end phase still counts as a release, or the press
            // would stay held; the button branch below covers a missed button-up the same way.
            up = (touch0 && Ended(touch0->phase)) || (!touch0 && mouse.pressed);
            canceled = touch0 && touch0->phase == TouchPhase::Canceled;
        } else {
            down = input->GetMouseButtonDown(0);
            up = input->GetMouseButtonUp(0) || (mouse.pressed && !input->GetMouseButton(0));
        }
        // Movement in the frame of the release counts before the release does: with a threshold of
        // 10, a jump of 30 pixels begins a drag here, so Release ends that drag and sends no
        // click.
        if (mouse.pressed && (down || up)) Move(mouse);
        if (down) {
            // A second down without an up between them cancels the first press, so its object
            // still gets its up before the new press overwrites the data.
            if (mouse.pressed) Release(mouse, hit, true);
            Press(mouse, hit);
        }
        if (!up && mouse.pressed) Move(mouse);
        // Comes after Press, so a button that goes down and up within one frame still gives a full
        // click.
        if (up && mouse.pressed) Release(mouse, hit, canceled);
        if (input->scrollDelta() != 0) Scroll(mouse, hit, Vector2(0, input->scrollDelta()));
        // With no mouse seen, touch 0 came from a script or test: it leaves like a finger.
        if (!mouseSeen_ && !mouse.pressed) {
            Hover(mouse, nullptr);
            mouse.ended = true;
        }
    }

    // Fingers.
    for (const Touch& t : touches) {
        if (t.fingerId == 0 && mouseOwnsTouch0_) continue;
        Pointer& p = Track(t.fingerId);
        PointerEventData& data = p.data;
        data.delta = t.phase == TouchPhase::Began ? Vector2() : t.position - data.position;
        data.position = t.position;
        const Ref<GameObject> hit(GraphicRaycaster::TopObject(data.position));
        data.pointerCurrentRaycast = hit;
        if (t.phase == TouchPhase::Began) {
            // A finger id that begins again while still pressed has its old press cancelled first,
            // as for the mouse.
            if (p.pressed) Release(p, hit, true);
            Hover(p, hit);
            Press(p, hit);
            continue;
        }
        Hover(p, hit);
        if (Ended(t.phase)) {
            if (p.pressed) {
                // Applies the last stretch of movement before the release, which may still start a
                // drag and so rule out the click.
                Move(p);
                Release(p, hit, t.phase == TouchPhase::Canceled);
            }
            // The exit follows the up and click, so handlers of those still see the object as
            // hovered.
            Hover(p, nullptr);
            p.ended = true;
            continue;
        }
        Move(p);
    }
    // Fingers that vanished without an end.
    for (auto& [id, p] : pointers_)
        if (id != PointerEventData::kMousePointerId && !p.ended &&
            (!FindTouch(touches, id) || (id == 0 && mouseOwnsTouch0_))) {
            // Also reached by a tracked finger 0 once the mouse takes that touch over. With no hit
            // and canceled set, the handlers get their up and end of drag but no click.
            if (p.pressed) Release(p, nullptr, true);
            Hover(p, nullptr);
            p.ended = true;
        }
}

void EventSystem::ReleaseAll() {
    for (auto& [id, p] : pointers_) {
        if (p.pressed) Release(p, nullptr, true);
        Hover(p, nullptr);
        p.data.pointerCurrentRaycast = nullptr;
    }
    pointers_.clear();
}

// Fills in the press data before any handler runs. Handlers get it by reference, so one that
// clears useDragThreshold lets the next Move start the drag without any distance.
void EventSystem::Press(Pointer& p, const Ref<GameObject>& hit) {
    PointerEventData& data = p.data;
    p.pressed = true;
    data.button = PointerButton::Left;
    data.pressPosition = data.position;
    data.delta = Vector2();
    data.dragging = false;
    data.eligibleForClick = true;
    data.useDragThreshold = true;
    data.rawPointerPress = hit;

    GameObject* pressed = FindHandler<IPointerDownHandler>(hit.get());
    // An object that handles only clicks must still be recorded as pressed, since Release clicks
    // nothing but pointerPress.
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit.get());
    const float now = float(Runtime::Current().time().unscaledTime);
    LastClick& last = lastClicks_[data.pointerId];
    // The interval runs from the previous press, not the first: with a multiClickTime of 0.3,
    // presses at 1.0, 1.2 and 1.4 on one object count 1, 2, 3. Another object, or none, starts
    // again at 1.
    if (pressed && pressed == last.object.get() && now - last.time < multiClickTime)
        data.clickCount = last.count + 1;
    else
        data.clickCount = 1;
    data.clickTime = now;
    last = LastClick{Ref<GameObject>(pressed), now, data.clickCount};
    data.pointerPress = Ref<GameObject>(pressed);
    Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });

    // Looked up apart from the pressed object, so a press can go to a button while the scroll view
    // around it stands ready to take the drag.
    data.pointerDrag = Ref<GameObject>(FindHandler<IDragHandler>(hit.get()));
    Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.get(),
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(Pointer& p) {
    PointerEventData& data = p.data;
    // Without a drag handler the press stays eligible for a click however far the pointer wanders,
    // as long as it lifts over the same object.
    if (!data.pointerDrag) return;
    if (!data.dragging) {
        const Vector2 moved = data.position - data.pressPosition;
        const float threshold = DragThresholdPixels();
        // Compares squares to avoid a root. Exactly the threshold is not yet a drag: a move of (6,
        // 8) gives 100, which does not exceed 10 squared.
        if (data.useDragThreshold && moved.x * moved.x + moved.y * moved.y <= threshold * threshold)
            return;
        data.dragging = true;
        data.eligibleForClick = false;
        // The drag takes over from a pressed object beneath it (a button in a scroll view).
        if (data.pointerPress && data.pointerPress != data.pointerDrag) {
            Execute<IPointerUpHandler>(data.pointerPress.get(),
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // Cleared so that Release sends no second up. When one object takes both press and
            // drag, it keeps the press and gets its up at the release.
            data.pointerPress = nullptr;
        }
        Execute<IBeginDragHandler>(data.pointerDrag.get(),
                                   [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // The target is tested again because OnBeginDrag may have destroyed or cleared it.
    if (data.IsPointerMoving() && data.pointerDrag)
        Execute<IDragHandler>(data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Pointer& p, const Ref<GameObject>& hit, bool canceled) {
    PointerEventData& data = p.data;
    Execute<IPointerUpHandler>(data.pointerPress.get(),
                               [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The handler is searched again from where the pointer lifted, so pressing a button's label
    // and releasing on its face still clicks. A null hit finds no handler and cannot match.
    if (!canceled && data.eligibleForClick && data.pointerPress &&
        FindHandler<IPointerClickHandler>(hit.get()) == data.pointerPress.get())
        Execute<IPointerClickHandler>(data.pointerPress.get(),
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging && data.pointerDrag)
        Execute<IEndDragHandler>(data.pointerDrag.get(),
                                 [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // The state is reset only after the handlers have run, because they read the press and drag
    // objects from the same data.
    p.pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

void EventSystem::Hover(Pointer& p, const Ref<GameObject>& hit) {
    PointerEventData& data = p.data;
    // Only a live, unchanged hit returns early. A destroyed pointerEnter reads as null too, so a
    // null hit must go on to send the exits still owed to its ancestors.
    if (hit && hit == data.pointerEnter) return;
    const std::vector<Ref<GameObject>> chain = Chain(hit.get());
    // Copied before p.hovered is replaced, as both chains are needed: going from label, button,
    // canvas to button, canvas sends one exit, to the label. All exits precede the enters.
    const std::vector<Ref<GameObject>> before = p.hovered;
    data.pointerEnter = hit;
    p.hovered = chain;
    // Objects that stay under the pointer (a button, moving from its label to its face) get
    // neither exit nor enter.
    for (const Ref<GameObject>& old : before)
        if (old && !Holds(chain, old.get()))
            Execute<IPointerExitHandler>(old.get(),
                                         [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    for (const Ref<GameObject>& object : chain)
        if (object && !Holds(before, object.get()))
            Execute<IPointerEnterHandler>(object.get(),
                                          [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::Scroll(Pointer& p, const Ref<GameObject>& hit, Vector2 scroll) {
    PointerEventData& data = p.data;
    data.scrollDelta = scroll;
    Execute<IScrollHandler>(FindHandler<IScrollHandler>(hit.get()),
                            [&](IScrollHandler& h) { h.OnScroll(data); });
    // The data outlives this call, so the wheel amount is cleared to keep it out of the pointer's
    // later events.
    data.scrollDelta = Vector2();
}

}  // namespace Engine::UI
