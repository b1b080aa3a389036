/*
 * Drains SDL's event queue into the engine's input state. For each event PumpSdlEvents lets the
 * graphics device react, updates the runtime's visibility, measures the window and calls
 * Translate, which queues input and returns an action for the runtime to apply. The translator is
 * kept as a runtime service because its table of fingers has to survive from one pump to the next.
 */
#include "platform/device/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>

#include "platform/core/Runtime.h"
#include "platform/core/ScreenState.h"
#include "platform/input/Input.h"
#include "platform/render/GraphicsDevice.h"

namespace Engine {

namespace {

// Letters and digits are mapped by their distance from the first of their range, which relies on
// KeyCode listing A to Z and Alpha0 to Alpha9 in unbroken order: SDLK_c is 2 past SDLK_a, so it
// becomes A + 2. Keys that map to None are dropped by Translate.
KeyCode FromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F2:
            return KeyCode::F2;
        case SDLK_F3:
            return KeyCode::F3;
        case SDLK_F12:
            return KeyCode::F12;
        default:
            return KeyCode::None;
    }
}

// SDL counts left, middle, right, while the engine puts right (1) before middle (2), so the number
// cannot simply be shifted. Other buttons give -1, which Translate ignores.
int MouseButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Window points from the top left to drawable pixels from the bottom left.
Vector2 ToScreen(const SdlInput::Window& window, float x, float y) {
    // On a high-density display points and pixels differ. With 800x600 points over 1600x1200
    // pixels both scales are 2, so the point (100, 50) becomes (200, 1200 - 100) = (200, 1100). A
    // window without a size uses a scale of 1 instead of dividing by zero.
    const float sx = window.pointsWidth > 0 ? static_cast<float>(window.pixelWidth) /
                                                  static_cast<float>(window.pointsWidth)
                                            : 1.0f;
    const float sy = window.pointsHeight > 0 ? static_cast<float>(window.pixelHeight) /
                                                   static_cast<float>(window.pointsHeight)
                                             : 1.0f;
    return {x * sx, static_cast<float>(window.pixelHeight) - y * sy};
}

}  // namespace

// A finger is recognised by device and finger together, since two devices may report the same
// finger number. Returns its existing id, a new one on a press, or 0 for a finger that should be
// ignored.
int SdlInput::FingerId(std::int64_t device, std::int64_t finger, bool press) {
    for (const Finger& f : fingers_)
        if (f.device == device && f.finger == finger) return f.id;
    if (!press) return 0;  // a finger we never saw go down (or one canceled since)
    // Takes the lowest free id. With fingers 1 and 2 down and 1 lifted, the next press becomes 1
    // again while the other stays 2.
    int id = 1;
    while (
        std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; }))
        ++id;
    fingers_.push_back({device, finger, id});
    return id;
}

void SdlInput::ReleaseFinger(int id) {
    std::erase_if(fingers_, [&](const Finger& f) { return f.id == id; });
}

SdlInput::Action SdlInput::Translate(const SDL_Event& e, const Window& window, InputState& input) {
    switch (e.type) {
        case SDL_QUIT:
            return Action::Quit;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    return Action::Resize;
                case SDL_WINDOWEVENT_MINIMIZED:
                    return Action::Pause;
                case SDL_WINDOWEVENT_RESTORED:
                    return Action::Resume;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Forgetting the fingers along with the queued loss of focus means that one
                    // still on the glass gets id 0 from here on, so its later moves and lift are
                    // ignored until it is pressed anew.
                    fingers_.clear();
                    input.QueueFocusLost();
                    return Action::None;
                default:
                    return Action::None;
            }
        case SDL_APP_WILLENTERBACKGROUND:
            fingers_.clear();
            input.QueueFocusLost();
            return Action::Pause;
        case SDL_APP_DIDENTERFOREGROUND:
            return Action::Resume;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.QueueMouseMove(ToScreen(window, static_cast<float>(e.motion.x),
                                              static_cast<float>(e.motion.y)));
            return Action::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return Action::None;
            const int button = MouseButtonIndex(e.button.button);
            if (button < 0) return Action::None;
            // The position goes in ahead of the button, so the press or release happens where SDL
            // reports it even if no motion event came first.
            input.QueueMouseMove(
                ToScreen(window, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            input.QueueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            return Action::None;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return Action::None;
            // With flipped ("natural") scrolling SDL reports the opposite sign, and negating it
            // gives both settings the same direction. preciseY keeps the fractions of a notch that
            // smooth wheels and touchpads send.
            const float notches =
                e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
            input.QueueScroll(notches);
            return Action::None;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return Action::None;
            const int id =
                FingerId(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id == 0) return Action::None;
            // SDL gives finger positions as fractions of the window, so they are scaled to points
            // before ToScreen turns them into pixels: 0.5 across 800 points is 400, or pixel 800
            // at double density.
            const Vector2 p = ToScreen(window, e.tfinger.x * static_cast<float>(window.pointsWidth),
                                       e.tfinger.y * static_cast<float>(window.pointsHeight));
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            // The id is freed here but was already copied, so the Ended below still carries it,
            // and it is queued before a later press can take the id over.
            if (phase == TouchPhase::Ended) ReleaseFinger(id);
            input.QueueTouch(id, phase, p);
            return Action::None;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Key repeats from the system are skipped, so a held key counts as one press.
            if (e.key.repeat) return Action::None;
            if (KeyCode k = FromSdl(e.key.keysym.sym); k != KeyCode::None)
                input.QueueKey(k, e.type == SDL_KEYDOWN);
            return Action::None;
        default:
            return Action::None;
    }
}

namespace {

// What the window shows must be drawn again when it is uncovered, resized or shown; a minimised
// or hidden window draws nothing.
void FollowWindow(Runtime& runtime, Uint8 event) {
    // Works beside Translate, which sees the same event: minimising both hides the runtime here
    // and pauses it through the returned action, and restoring undoes both.
    switch (event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            runtime.SetHidden(true);
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            runtime.SetHidden(false);
            runtime.RequestRedraw();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            runtime.RequestRedraw();
            break;
        default:
            break;
    }
}

}  // namespace

bool PumpSdlEvents(Runtime& runtime, GraphicsDevice& device) {
    InputState& input = Input::state();
    SdlInput* translator = runtime.Service<SdlInput>();
    // Created on the first pump and found again on later ones, together with the fingers still
    // down.
    if (!translator) translator = &runtime.SetService(std::make_shared<SdlInput>());
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The device goes first, so that whatever it changes in response is already in the width
        // and height read below for this event.
        device.HandleEvent(e);
        if (e.type == SDL_WINDOWEVENT) FollowWindow(runtime, e.window.event);
        SdlInput::Window window;
        SDL_GetWindowSize(device.window(), &window.pointsWidth, &window.pointsHeight);
        window.pixelWidth = device.width();
        window.pixelHeight = device.height();
        switch (translator->Translate(e, window, input)) {
            case SdlInput::Action::Quit:
                // The loop carries on after a quit, so the events still waiting are handled too
                // and the result stays false.
                open = false;
                break;
            case SdlInput::Action::Resize:
                // Uses the device's pixel size, not the size in the event, which SDL gives in
                // points.
                runtime.Service<ScreenState>()->Resize(device.width(), device.height());
                break;
            case SdlInput::Action::Pause:
                runtime.Pause(true);
                break;
            case SdlInput::Action::Resume:
                runtime.Pause(false);
                break;
            case SdlInput::Action::None:
                break;
        }
    }
    return open;
}

}  // namespace Engine
