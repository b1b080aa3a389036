#pragma once
// GraphicsDevice: the app's window and its OpenGL 3.3 core context (SDL2 + libepoxy).
//
// Every frame is drawn into the device's own framebuffer of the drawable size (multisampled
// when asked), so that a window and the headless offscreen driver give the same pixels:
//     device->BeginFrame();   // binds the frame target, viewport = drawable size
//     device->Clear(r, g, b, a);  ... GL draw calls ...
//     device->EndFrame();     // one pass: the frame resolved (or edge-smoothed) to where it goes
//     Image shot = device->ReadFrame();   // optional: the frame just finished
//     device->Present();      // swaps
// The one pass at the end of a frame goes into the window, or, headless, into a single-sampled
// copy; a window's frame is copied out only when something reads it. Anti-aliasing is either
// multisampling or, with `smoothEdges` and multisampling off, a post pass (EdgeSmoothing), which
// writes the smoothed scene straight into the window (headless: the copy) for the interface to be
// drawn over; only a window whose frames are read after they are shown keeps a target of its
// own for that.
// Headless runs use SDL's offscreen driver (real GL through Mesa, no display) with vsync off.
#include <memory>
#include <string>

#include "platform/render/EdgeSmoothing.h"
#include "platform/render/Image.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

struct DeviceOptions {
    int width = 1280, height = 800;
    bool headless = false;
    bool resizable = true;
    int msaaSamples = 4;       // clamped to what the driver offers; 0 or 1 turn multisampling off
    bool smoothEdges = false;  // with multisampling off: the edge-smoothing post pass
    // A window whose last frame is read after Present (a screenshot at the end of the run).
    bool readsAfterPresent = false;
    std::string title;  // the window's; the app host gives the app's product name
};

class GraphicsDevice {
public:
    // Null when no window or context can be made; *error then holds one line saying why.
    static std::unique_ptr<GraphicsDevice> Create(const DeviceOptions& options, std::string* error);
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    void BeginFrame();
    // Ends the cameras' part of a frame. With the edge-smoothing pass the 3D picture is smoothed
    // here, so what is drawn over it afterwards (the interface, whose text the pass would
    // roughen) stays as drawn; without it nothing happens. A frame that never calls it is
    // smoothed whole at EndFrame.
    void FinishScene();
    // Clears colour, depth and stencil of the bound target.
    void Clear(float r, float g, float b, float a);
    void EndFrame();
    void Present();
    // The last finished frame (black before the first EndFrame), RGBA8, top row first; valid
    // from EndFrame until the next BeginFrame, and after Present.
    Image ReadFrame() const;

    // Drawable size in pixels (may exceed the window size on high-density screens).
    int width() const { return _width; }
    int height() const { return _height; }
    int msaaSamples() const { return _samples; }
    bool smoothsEdges() const { return _smooth; }
    bool headless() const { return _headless; }
    // Frames finished (EndFrame calls) since the device was made.
    long framesDrawn() const { return _framesDrawn; }
    // Bytes of the frame targets the device holds now (not the window's own buffers).
    size_t targetBytes() const;
    // A single-sampled framebuffer holding the last finished frame (resolved on first ask).
    unsigned resolveFramebuffer() const { return FinishedFrame(); }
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
    // The single-sampled copy, made when first needed.
    void EnsureCopyTarget() const;
    // Draws the frame target into the bound framebuffer: a resolving blit or the smoothing pass.
    void FinishInto(unsigned framebuffer) const;
    unsigned FinishedFrame() const;
    // Where the smoothed scene goes and the interface is drawn over it.
    unsigned OverFramebuffer() const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _headless = false;
    bool _videoStarted = false;
    int _width = 0, _height = 0;
    long _framesDrawn = 0;
    int _requestedSamples = 4, _samples = 0;
    bool _requestedSmooth = false, _smooth = false;
    bool _readsAfterPresent = false;
    // The frame target: a renderbuffer, or a texture when the smoothing pass samples it.
    unsigned _drawFbo = 0, _drawColor = 0, _drawDepth = 0;
    // With smoothing in a window read after Present: the smoothed scene and what is drawn over
    // it (otherwise the window or the copy holds them).
    unsigned _overFbo = 0, _overColor = 0;
    bool _sceneFinished = false;
    mutable unsigned _copyFbo = 0, _copyColor = 0;
    mutable bool _copyCurrent = false;  // the copy holds the last finished frame
    mutable std::unique_ptr<EdgeSmoothing> _smoothing;
};

}  // namespace Engine
