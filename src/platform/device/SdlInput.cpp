#include "platform/device/SdlInput.h"

#include <SDL2/SDL.h>

#include "platform/core/Runtime.h"
#include "platform/core/ScreenState.h"
#include "platform/input/Input.h"
#include "platform/render/GraphicsDevice.h"

namespace Engine {

namespace {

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

// Window coordinates (top-left, in window points) to drawable pixels from the bottom left.
Vector2 ToScreen(GraphicsDevice& device, float x, float y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(device.window(), &w, &h);
    const float sx = w > 0 ? static_cast<float>(device.width()) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(device.height()) / static_cast<float>(h) : 1.0f;
    return {x * sx, static_cast<float>(device.height()) - y * sy};
}

}  // namespace

bool PumpSdlEvents(Runtime& runtime, GraphicsDevice& device) {
    InputState& input = Input::state();
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        device.HandleEvent(e);
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    runtime.Service<ScreenState>()->Resize(device.width(), device.height());
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) runtime.Pause(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) runtime.Pause(false);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                runtime.Pause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                runtime.Pause(false);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    input.QueueMouseMove(ToScreen(device, static_cast<float>(e.motion.x),
                                                  static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const int button = MouseButtonIndex(e.button.button);
                if (button < 0) break;
                input.QueueMouseMove(ToScreen(device, static_cast<float>(e.button.x),
                                              static_cast<float>(e.button.y)));
                input.QueueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_MOUSEWHEEL:
                input.QueueScroll(e.wheel.preciseY);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger ids start above the mouse's touch 0.
                const int id = 1 + static_cast<int>(e.tfinger.fingerId % 1000);
                int w = 0, h = 0;
                SDL_GetWindowSize(device.window(), &w, &h);
                const Vector2 p = ToScreen(device, e.tfinger.x * static_cast<float>(w),
                                           e.tfinger.y * static_cast<float>(h));
                const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
                input.QueueTouch(id, phase, p);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat) break;
                if (KeyCode k = FromSdl(e.key.keysym.sym); k != KeyCode::None)
                    input.QueueKey(k, e.type == SDL_KEYDOWN);
                break;
            default:
                break;
        }
    }
    return open;
}

}  // namespace Engine
