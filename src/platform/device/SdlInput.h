#pragma once
// SdlInput: turns SDL's window events into the engine's input events (positions flipped to a
// bottom-left origin) and the app's quit, pause and resize.
union SDL_Event;

namespace Engine {

class GraphicsDevice;
class Runtime;

// Polls every waiting SDL event. Returns false once the window has been asked to close.
bool PumpSdlEvents(Runtime& runtime, GraphicsDevice& device);

}  // namespace Engine
