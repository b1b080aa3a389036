#pragma once
// SdlInput: turns SDL's window events into the engine's input events (positions in drawable
// pixels from the bottom left) and tells the caller about the app's quit, pause and resize.
//
// Each physical action arrives once: SDL's mouse events made from touches and touch events made
// from the mouse are dropped, so a click is one press. Fingers get small ids from 1 up (touch 0
// is the mouse's), reused once lifted, whatever ids the touch device reports. Losing the
// window's focus, or the app going to the background, cancels touches and releases held keys
// and buttons. Escape and the Android back key are both the Escape key.
#include <cstdint>
#include <vector>

union SDL_Event;

namespace Engine {

class GraphicsDevice;
class InputState;
class Runtime;

class SdlInput {
public:
    enum class Action { None, Quit, Pause, Resume, Resize };

    // The window in SDL's event coordinates (points) and its drawable area in pixels.
    struct Window {
        int pointsWidth = 0, pointsHeight = 0, pixelWidth = 0, pixelHeight = 0;
    };

    // Queues the event's input into `input`; returns what else the app must do.
    Action Translate(const SDL_Event& event, const Window& window, InputState& input);

private:
    struct Finger {
        std::int64_t device = 0, finger = 0;
        int id = 0;
    };
    int FingerId(std::int64_t device, std::int64_t finger, bool press);
    void ReleaseFinger(int id);

    std::vector<Finger> fingers_;
};

// Polls every waiting SDL event into the runtime's input. Returns false once the window has been
// asked to close.
bool PumpSdlEvents(Runtime& runtime, GraphicsDevice& device);

}  // namespace Engine
