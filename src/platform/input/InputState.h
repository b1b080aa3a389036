#pragma once
// InputState: touches, mouse and keys as of the current frame. Device events (from the window,
// a replay file or a test) are queued as they arrive and take effect together at the start of
// the next frame. Positions are pixels with the origin at the bottom left of the screen.
//
// A touch reads Began in the frame it starts, Moved or Stationary while it lasts, and Ended in
// the frame it lifts — a touch that starts and lifts between two frames reads Began, then Ended
// in the following frame, so no press is lost. A finger that presses again before its release
// has been read keeps the new press for the frame after (with every later event of that finger),
// so a quick double tap is two taps. With `mouseDrivesTouch` the left mouse button also drives
// touch 0, so the touch paths work with a mouse; its events then wait with touch 0's.
//
// Losing focus (the window or the app going to the background) cancels every touch — it reads
// Canceled, or Began then Canceled if it started in that frame — and releases held buttons and
// keys, which read up; their later lifts are ignored.
#include <array>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

class InputState {
public:
    bool mouseDrivesTouch = true;

    // Device events for the coming frame.
    void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
    void QueueMouseMove(Vector2 position);
    void QueueMouseButton(int button, bool down);
    void QueueScroll(float notches);
    void QueueKey(KeyCode key, bool down);
    void QueueFocusLost();

    // Events wait for the coming frame.
    bool hasQueuedEvents() const { return !queue_.empty(); }
    // Applies the queued events; called once at the start of every frame.
    void BeginFrame(float deltaTime);

    const std::vector<Touch>& touches() const { return touches_; }
    bool GetMouseButton(int button) const { return Valid(button) && held_[button]; }
    bool GetMouseButtonDown(int button) const { return Valid(button) && down_[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && up_[button]; }
    Vector2 mousePosition() const { return mouse_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    float scrollDelta() const { return scroll_; }
    bool GetKey(KeyCode key) const { return keyHeld_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return keyDown_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return keyUp_[Index(key)]; }
    bool anyKeyDown() const;

private:
    struct Event {
        enum class Kind {
            Touch,
            MouseMove,
            MouseButton,
            Scroll,
            Key,
            FocusLost
        } kind = Kind::Touch;
        int id = 0;
        TouchPhase phase = TouchPhase::Began;
        Vector2 position;
        bool down = false;
        float amount = 0;
        KeyCode key = KeyCode::None;
    };
    struct Tracked {
        Touch touch;
        // Set when the touch began this frame: the phase it takes in the next one.
        bool endPending = false;
        TouchPhase pendingPhase = TouchPhase::Ended;
    };
    static bool Valid(int button) { return button >= 0 && button < 3; }
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    // The finger an event moves, or -1 for one that touches none.
    int FingerOf(const Event& e) const;
    // Whether the finger has already lifted in this frame, so a new press must wait.
    bool Lifted(int fingerId) const;
    void Apply(const Event& e);
    void ApplyTouch(int id, TouchPhase phase, Vector2 position);
    void LoseFocus();

    std::vector<Event> queue_;
    std::vector<Tracked> tracked_;
    std::vector<Touch> touches_;
    std::array<bool, 3> held_{}, down_{}, up_{};
    Vector2 mouse_, mouseDelta_;
    float scroll_ = 0;
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    std::array<bool, kKeys> keyHeld_{}, keyDown_{}, keyUp_{};
};

}  // namespace Engine
