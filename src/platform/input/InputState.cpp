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

void InputState::ApplyTouch(int id, TouchPhase phase, Vector2 position) {
    auto it = std::find_if(tracked_.begin(), tracked_.end(),
                           [&](const Tracked& t) { return t.touch.fingerId == id; });
    if (phase == TouchPhase::Began) {
        if (it != tracked_.end() && it->touch.phase != TouchPhase::Ended &&
            it->touch.phase != TouchPhase::Canceled) {
            phase = TouchPhase::Moved;  // a repeated press of a held finger is a move
        } else {
            if (it != tracked_.end()) tracked_.erase(it);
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
        touch.deltaPosition += position - touch.position;
        touch.position = position;
        if (touch.phase != TouchPhase::Began &&
            (touch.deltaPosition.x != 0 || touch.deltaPosition.y != 0))
            touch.phase = TouchPhase::Moved;
        return;
    }
    // Ended or Canceled.
    if (touch.phase == TouchPhase::Began)
        it->endPending = true;
    else
        touch.phase = phase;
}

void InputState::BeginFrame(float deltaTime) {
    std::erase_if(tracked_, [](const Tracked& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (Tracked& t : tracked_) {
        t.touch.deltaPosition = Vector2();
        t.touch.deltaTime = deltaTime;
        t.touch.phase = t.endPending ? TouchPhase::Ended : TouchPhase::Stationary;
        t.endPending = false;
    }
    down_ = {};
    up_ = {};
    keyDown_ = {};
    keyUp_ = {};
    scroll_ = 0;
    const Vector2 mouseBefore = mouse_;

    for (const Event& e : queue_) {
        switch (e.kind) {
            case Event::Kind::Touch:
                ApplyTouch(e.id, e.phase, e.position);
                break;
            case Event::Kind::MouseMove:
                mouse_ = e.position;
                if (mouseDrivesTouch && held_[0]) ApplyTouch(0, TouchPhase::Moved, mouse_);
                break;
            case Event::Kind::MouseButton:
                if (!Valid(e.id) || held_[e.id] == e.down) break;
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
                if (k == 0 || k >= kKeys || keyHeld_[k] == e.down) break;
                keyHeld_[k] = e.down;
                (e.down ? keyDown_ : keyUp_)[k] = true;
                break;
            }
        }
    }
    queue_.clear();
    mouseDelta_ = mouse_ - mouseBefore;
    touches_.clear();
    for (const Tracked& t : tracked_)
        touches_.push_back(t.touch);
}

bool InputState::anyKeyDown() const {
    return std::any_of(keyDown_.begin(), keyDown_.end(), [](bool b) { return b; }) ||
           std::any_of(down_.begin(), down_.end(), [](bool b) { return b; });
}

}  // namespace Engine
