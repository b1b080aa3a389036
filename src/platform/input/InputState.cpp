/*
 * The Queue methods record device events in arrival order, and BeginFrame replays them into
 * per-frame state: it retires last frame's lifted touches, clears the one-frame flags, applies
 * each event that may run now and puts the others back in the queue. tracked_ is the working list
 * of touches with their pending lifts, and touches_ is the copy that readers see, rebuilt at the
 * end of BeginFrame. Between two BeginFrame calls the readable state stays still.
 */
#include "platform/input/InputState.h"

#include <algorithm>

namespace Engine {

void InputState::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
    Event e;
    e.kind = Event::Kind::Touch;
    e.id = fingerId;
    e.phase = phase;
    e.position = position;
    queue_.push_back(e);
}

void InputState::QueueMouseMove(Vector2 position) {
    Event e;
    e.kind = Event::Kind::MouseMove;
    e.position = position;
    queue_.push_back(e);
}

void InputState::QueueMouseButton(int button, bool down) {
    Event e;
    e.kind = Event::Kind::MouseButton;
    e.id = button;
    e.down = down;
    queue_.push_back(e);
}

void InputState::QueueScroll(float notches) {
    Event e;
    e.kind = Event::Kind::Scroll;
    e.amount = notches;
    queue_.push_back(e);
}

void InputState::QueueKey(KeyCode key, bool down) {
    Event e;
    e.kind = Event::Kind::Key;
    e.key = key;
    e.down = down;
    queue_.push_back(e);
}

void InputState::QueueFocusLost() {
    Event e;
    e.kind = Event::Kind::FocusLost;
    queue_.push_back(e);
}

int InputState::FingerOf(const Event& e) const {
    switch (e.kind) {
        case Event::Kind::Touch:
            return e.id;
        case Event::Kind::MouseMove:
            return mouseDrivesTouch ? 0 : -1;
        case Event::Kind::MouseButton:
            return mouseDrivesTouch && e.id == 0 ? 0 : -1;
        default:
            return -1;
    }
}

// A touch that began and lifted in this frame still reads Began, so its pending end has to count
// as lifted too.
bool InputState::Lifted(int fingerId) const {
    return std::any_of(tracked_.begin(), tracked_.end(), [&](const Tracked& t) {
        return t.touch.fingerId == fingerId &&
               (t.endPending || t.touch.phase == TouchPhase::Ended ||
                t.touch.phase == TouchPhase::Canceled);
    });
}

void InputState::ApplyTouch(int id, TouchPhase phase, Vector2 position) {
    auto it = std::find_if(tracked_.begin(), tracked_.end(),
                           [&](const Tracked& t) { return t.touch.fingerId == id; });
    if (phase == TouchPhase::Began) {
        if (it != tracked_.end()) {
            phase = TouchPhase::Moved;  // a repeated press of a held finger is a move
        } else {
            Tracked t;
            t.touch.fingerId = id;
            t.touch.position = position;
            t.touch.phase = TouchPhase::Began;
            tracked_.push_back(t);
            return;
        }
    }
    if (it == tracked_.end()) return;  // a move or lift of a finger that never touched
    Touch& touch = it->touch;
    if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
        // The delta adds up over the moves of one frame: from x 10 to 14 and then to 20 it reads
        // 10, while position holds the last value. BeginFrame sets it back to zero.
        touch.deltaPosition += position - touch.position;
        touch.position = position;
        // A touch that began this frame keeps reading Began even if it moved, and a move to the
        // same place leaves a still touch Stationary.
        if (touch.phase != TouchPhase::Began &&
            (touch.deltaPosition.x != 0 || touch.deltaPosition.y != 0))
            touch.phase = TouchPhase::Moved;
        return;
    }
    // Ended or Canceled.
    if (touch.phase == TouchPhase::Began) {
        // Overwriting Began here would hide the press from readers, so the final phase is parked
        // and BeginFrame puts it in place in the next frame.
        it->endPending = true;
        it->pendingPhase = phase;
    } else {
        touch.phase = phase;
    }
}

void InputState::LoseFocus() {
    for (Tracked& t : tracked_) {
        // Without this skip, a touch that already reads Ended would turn into Canceled.
        if (t.endPending || t.touch.phase == TouchPhase::Ended ||
            t.touch.phase == TouchPhase::Canceled)
            continue;  // already lifting
        // For Canceled, ApplyTouch changes the phase or the pending fields but adds and removes no
        // entry, so tracked_ can be walked during the call.
        ApplyTouch(t.touch.fingerId, TouchPhase::Canceled, t.touch.position);
    }
    // Clearing held_ here is what makes the later physical release a no-op, since Apply drops a
    // button event that matches the held state. Keys work the same way.
    for (size_t b = 0; b < held_.size(); ++b)
        if (held_[b]) {
            held_[b] = false;
            up_[b] = true;
        }
    for (size_t k = 0; k < kKeys; ++k)
        if (keyHeld_[k]) {
            keyHeld_[k] = false;
            keyUp_[k] = true;
        }
}

void InputState::Apply(const Event& e) {
    switch (e.kind) {
        case Event::Kind::Touch:
            ApplyTouch(e.id, e.phase, e.position);
            break;
        case Event::Kind::MouseMove:
            mouse_ = e.position;
            if (mouseDrivesTouch && held_[0]) ApplyTouch(0, TouchPhase::Moved, mouse_);
            break;
        case Event::Kind::MouseButton:
            // Valid must come first because it guards the index. A repeated press or release
            // changes nothing and so sets no flag.
            if (!Valid(e.id) || held_[e.id] == e.down) break;
            // A press and a release in the same frame leave held_ false with both down_ and up_
            // set, so a quick click is still seen.
            held_[e.id] = e.down;
            (e.down ? down_ : up_)[e.id] = true;
            if (mouseDrivesTouch && e.id == 0)
                ApplyTouch(0, e.down ? TouchPhase::Began : TouchPhase::Ended, mouse_);
            break;
        case Event::Kind::Scroll:
            scroll_ += e.amount;
            break;
        case Event::Kind::Key: {
            size_t k = Index(e.key);
            // Index 0 is KeyCode::None, which is no key. The held check also drops auto-repeat, so
            // GetKeyDown reads true once per press.
            if (k == 0 || k >= kKeys || keyHeld_[k] == e.down) break;
            keyHeld_[k] = e.down;
            (e.down ? keyDown_ : keyUp_)[k] = true;
            break;
        }
        case Event::Kind::FocusLost:
            LoseFocus();
            break;
    }
}

void InputState::BeginFrame(float deltaTime) {
    // Touches that read Ended or Canceled during the last frame go now, so a final phase is
    // visible for one frame.
    std::erase_if(tracked_, [](const Tracked& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (Tracked& t : tracked_) {
        t.touch.deltaPosition = Vector2();
        t.touch.deltaTime = deltaTime;
        t.touch.phase = t.endPending ? t.pendingPhase : TouchPhase::Stationary;
        t.endPending = false;
    }
    down_ = {};
    up_ = {};
    keyDown_ = {};
    keyUp_ = {};
    scroll_ = 0;
    const Vector2 mouseBefore = mouse_;

    // A finger that has lifted this frame takes no more events until the next: they wait, in
    // order, and so does everything after a focus loss that would otherwise overtake them.
    std::vector<Event> queue = std::move(queue_);
    // A moved-from vector has no promised content, so it is emptied before waiting events are put
    // back into it.
    queue_.clear();
    std::vector<int> waiting;
    bool allWait = false;
    for (const Event& e : queue) {
        const int finger = FingerOf(e);
        if (e.kind == Event::Kind::FocusLost && !waiting.empty()) allWait = true;
        // Down, up, down of one finger in a single frame: the first press reads Began, the lift
        // becomes pending and the second press waits. In the next frame the touch reads Ended, so
        // the press waits again, and in the third frame it reads Began.
        const bool waits =
            allWait ||
            (finger >= 0 && (std::find(waiting.begin(), waiting.end(), finger) != waiting.end() ||
                             (Lifted(finger) && (e.kind != Event::Kind::MouseMove || held_[0]))));
        // A mouse move while no button is down moves only the pointer; it never waits.
        if (waits) {
            if (finger >= 0 && std::find(waiting.begin(), waiting.end(), finger) == waiting.end())
                waiting.push_back(finger);
            queue_.push_back(e);
            continue;
        }
        Apply(e);
    }
    // This is the net movement of the moves applied now; moves that wait count in the frame that
    // applies them.
    mouseDelta_ = mouse_ - mouseBefore;
    touches_.clear();
    for (const Tracked& t : tracked_)
        touches_.push_back(t.touch);
}

// Mouse buttons count as keys here.
bool InputState::anyKeyDown() const {
    return std::any_of(keyDown_.begin(), keyDown_.end(), [](bool b) { return b; }) ||
           std::any_of(down_.begin(), down_.end(), [](bool b) { return b; });
}

}  // namespace Engine
