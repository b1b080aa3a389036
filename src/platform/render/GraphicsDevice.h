#pragma once
// GraphicsDevice: the app's window and its OpenGL 3.3 core context (SDL2 + libepoxy).
//
// Every frame is drawn into the device's own multisampled framebuffer of the drawable size, so
// that a window and the headless offscreen driver give the same pixels:
//     device->BeginFrame();   // binds the multisampled target, viewport = drawable size
//     device->Clear(r, g, b, a);  ... GL draw calls ...
//     device->EndFrame();     // resolves into a single-sampled copy and the default framebuffer
//     Image shot = device->ReadFrame();   // optional: the frame just resolved
//     device->Present();      // swaps
// Headless runs use SDL's offscreen driver (real GL through Mesa, no display) with vsync off.
#include <memory>
#include <string>

#include "platform/render/Image.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

struct DeviceOptions {
    int width = 1280, height = 800;
    bool headless = false;
    bool resizable = true;
    int msaaSamples = 4;  // clamped to what the driver offers; 0 or 1 turn multisampling off
    std::string title;    // the window's; the app host gives the app's product name
};

class GraphicsDevice {
public:
    // Null when no window or context can be made; *error then holds one line saying why.
    static std::unique_ptr<GraphicsDevice> Create(const DeviceOptions& options, std::string* error);
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    void BeginFrame();
    // Clears colour, depth and stencil of the bound target.
    void Clear(float r, float g, float b, float a);
    void EndFrame();
    void Present();
    // The last resolved frame (black before the first EndFrame), RGBA8, top row first.
    Image ReadFrame() const;

    // Drawable size in pixels (may exceed the window size on high-density screens).
    int width() const { return _width; }
    int height() const { return _height; }
    int msaaSamples() const { return _samples; }
    bool headless() const { return _headless; }
    // Frames finished (EndFrame calls) since the device was made.
    long framesDrawn() const { return _framesDrawn; }
    // The single-sampled framebuffer holding the last resolved frame.
    unsigned resolveFramebuffer() const { return _resolveFbo; }
    SDL_Window* window() const { return _window; }

    // Names of the GL errors raised since the last call, e.g. "GL_INVALID_ENUM"; empty if none.
    static std::string TakeGlErrors();

    // Reallocates the frame targets for a new drawable size.
    void OnResize(int width, int height);
    // Feed every SDL event; reacts to window size changes. True when the event was a resize.
    bool HandleEvent(const SDL_Event& event);

private:
    GraphicsDevice() = default;
    bool CreateTargets(std::string* error);
    void DestroyTargets();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _headless = false;
    bool _videoStarted = false;
    int _width = 0, _height = 0;
    long _framesDrawn = 0;
    int _requestedSamples = 4, _samples = 0;
    unsigned _msaaFbo = 0, _msaaColor = 0, _msaaDepth = 0;
    unsigned _resolveFbo = 0, _resolveColor = 0;
};

}  // namespace Engine
