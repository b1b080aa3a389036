/*
 * Opens an SDL window with an OpenGL 3.3 core context and carries each frame from an off-window
 * framebuffer to the window or to a readable copy. BeginFrame binds that framebuffer, FinishScene
 * may run the smoothing pass early, EndFrame moves the result on through FinishInto or
 * FinishedFrame, and Present swaps. Two flags link these calls: _sceneFinished tells whether
 * smoothing has already run, and so which framebuffer holds the picture, while _copyCurrent tells
 * whether the single-sampled copy matches it. BeginFrame resets both, and a change of drawable
 * size rebuilds the targets as a set.
 */
#include "platform/render/GraphicsDevice.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <link.h>

namespace Engine {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Newlines become spaces because Create promises its caller a one-line error.
std::string SdlError() {
    std::string text = SDL_GetError();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text.empty() ? "unknown SDL error" : text;
}

// Mesa unloads its driver when SDL closes the last display, and loads it afresh for the next
// device. Keeping it loaded makes later devices quick to start and keeps the driver's own
// caches visible to LeakSanitizer instead of reported as leaks of an unloaded module.
void PinGlDriver() {
    // RTLD_NOLOAD touches only modules already in the process, so this has to run after a context
    // has loaded the driver; RTLD_NODELETE then keeps them there.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero tells dl_iterate_phdr to go on to the next module.
            return 0;
        },
        nullptr);
}

}  // namespace

std::unique_ptr<GraphicsDevice> GraphicsDevice::Create(const DeviceOptions& options,
                                                       std::string* error) {
    if (options.width <= 0 || options.height <= 0) {
        SetError(error, "window size must be positive, got " + std::to_string(options.width) + "x" +
                            std::to_string(options.height));
        return nullptr;
    }
    // Owned from here on, so every early return below runs the destructor, which releases only
    // what has been made so far.
    std::unique_ptr<GraphicsDevice> device(new GraphicsDevice());
    device->_headless = options.headless;
    device->_requestedSamples = options.msaaSamples;
    device->_requestedSmooth = options.smoothEdges;
    device->_readsAfterPresent = options.readsAfterPresent && !options.headless;

    // SDL reads this variable when the video subsystem starts, so it must be set before
    // SDL_InitSubSystem.
    if (options.headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
#if defined(__linux__) && !defined(__ANDROID__)
    // Probing for a display without one prints the probes' own complaints; say it once instead.
    auto set = [](const char* name) { return getenv(name) && *getenv(name); };
    if (!options.headless && !set("SDL_VIDEODRIVER") && !set("DISPLAY") &&
        !set("WAYLAND_DISPLAY")) {
        SetError(error, "no display to open a window on (run with --headless)");
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (options.headless)
            SetError(error, "cannot start the offscreen video driver: " + SdlError());
        else
            SetError(error, "no display to open a window on (run with --headless): " + SdlError());
        return nullptr;
    }
    // Recorded only after a successful start, so the destructor's SDL_QuitSubSystem balances
    // exactly one init.
    device->_videoStarted = true;
    if (!options.headless) {
        // With no display SDL falls back to drivers that show nothing; a window there is no window.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
            SetError(error, "no display to open a window on (run with --headless)");
            return nullptr;
        }
    }

    // SDL applies these attributes when it creates the window and context, so they come before
    // both; the reset drops values left by earlier GL windows.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Depth and multisampling live in the device's own framebuffer, not the window's.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (!options.headless) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    device->_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!device->_window) {
        SetError(error,
                 options.headless
                     ? "cannot open an offscreen window: " + SdlError()
                     : "no display to open a window on (run with --headless): " + SdlError());
        return nullptr;
    }
    device->_context = SDL_GL_CreateContext(device->_window);
    if (!device->_context) {
        SetError(error, "cannot create an OpenGL 3.3 core context: " + SdlError());
        return nullptr;
    }
    PinGlDriver();
    // epoxy packs the version as major * 10 + minor: 3.1 gives 31, fails the test and is reported
    // as "3.1".
    if (epoxy_gl_version() < 33) {
        SetError(error, "OpenGL 3.3 is needed, the driver offers " +
                            std::to_string(epoxy_gl_version() / 10) + "." +
                            std::to_string(epoxy_gl_version() % 10));
        return nullptr;
    }
    // Without a display there is nothing to wait for; with one, tearing is worse than latency.
    SDL_GL_SetSwapInterval(options.headless ? 0 : 1);

    // The targets are sized in pixels, not window units, so a high-density screen can give more
    // than options.width x options.height. The requested size is used if SDL reports nothing
    // usable.
    SDL_GL_GetDrawableSize(device->_window, &device->_width, &device->_height);
    if (device->_width <= 0 || device->_height <= 0) {
        device->_width = options.width;
        device->_height = options.height;
    }
    if (!device->CreateTargets(error)) return nullptr;
    return device;
}

// GL objects can only be deleted while their context is current, so the targets and the smoothing
// pass go first, then the context, the window and the video subsystem. Left to ordinary member
// destruction, _smoothing would outlive the context.
GraphicsDevice::~GraphicsDevice() {
    if (_context) {
        SDL_GL_MakeCurrent(_window, _context);
        DestroyTargets();
        _smoothing.reset();
        SDL_GL_DeleteContext(_context);
    }
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Allocates the targets at _width x _height, first settling _samples and _smooth from what was
// requested and what the driver offers. Expects the old names to be released already, since it
// overwrites them.
bool GraphicsDevice::CreateTargets(std::string* error) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // With a driver limit of 8, a request for 16 gives 8 and a negative one gives 0. One sample is
    // stored as 0, so that _samples > 0 always means a resolve is needed.
    _samples = std::clamp(_requestedSamples, 0, int(maxSamples));
    if (_samples == 1) _samples = 0;
    _smooth = _requestedSmooth && _samples == 0;
    // The pass does not depend on the frame size here, so it is built once and kept across
    // resizes.
    if (_smooth && !_smoothing) {
        std::string why;
        _smoothing = EdgeSmoothing::Create(&why);
        if (!_smoothing) {
            SetError(error, "cannot build the edge-smoothing pass: " + why);
            return false;
        }
    }

    if (_smooth) {
        glGenTextures(1, &_drawColor);
        glBindTexture(GL_TEXTURE_2D, _drawColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
    } else {
        glGenRenderbuffers(1, &_drawColor);
        glBindRenderbuffer(GL_RENDERBUFFER, _drawColor);
        // Zero samples makes this an ordinary single-sampled renderbuffer, so one path serves both
        // cases. Depth below uses the same count, as the attachments of a framebuffer must agree.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, _width, _height);
    }
    glGenRenderbuffers(1, &_drawDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _drawDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH24_STENCIL8, _width,
                                     _height);
    glGenFramebuffers(1, &_drawFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
    if (_smooth)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _drawColor, 0);
    else
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  _drawColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              _drawDepth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // This second framebuffer has its own colour but shares the scene's depth and stencil, so
    // drawing over the smoothed picture still meets the depth the scene left.
    if (_smooth && _readsAfterPresent) {
        glGenRenderbuffers(1, &_overColor);
        glBindRenderbuffer(GL_RENDERBUFFER, _overColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
        glGenFramebuffers(1, &_overFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _overFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  _overColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  _drawDepth);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Bound again so that the clear below reaches the frame target.
        glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
    }
    // A defined first frame: ReadFrame before any EndFrame gives black, not driver garbage.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _copyCurrent = false;

    if (!complete) {
        SetError(error, "cannot create the " + std::to_string(_width) + "x" +
                            std::to_string(_height) + " frame buffers (" +
                            std::to_string(_samples) + " samples)");
        return false;
    }
    return true;
}

// Relies on _smooth still describing the existing targets, so it must run before CreateTargets
// decides it anew. GL ignores deletion of name 0, so targets that were never made need no test.
void GraphicsDevice::DestroyTargets() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &_drawFbo);
    glDeleteFramebuffers(1, &_copyFbo);
    glDeleteFramebuffers(1, &_overFbo);
    glDeleteRenderbuffers(1, &_overColor);
    _overFbo = _overColor = 0;
    _sceneFinished = false;
    if (_smooth)
        glDeleteTextures(1, &_drawColor);
    else
        glDeleteRenderbuffers(1, &_drawColor);
    glDeleteRenderbuffers(1, &_drawDepth);
    glDeleteRenderbuffers(1, &_copyColor);
    // A zero _copyFbo is what makes EnsureCopyTarget allocate again, at the new size.
    _drawFbo = _copyFbo = _drawColor = _drawDepth = _copyColor = 0;
    _copyCurrent = false;
}

// Leaves the copy bound as the draw framebuffer when it creates it; callers bind their own target
// afterwards or restore the previous one.
void GraphicsDevice::EnsureCopyTarget() const {
    if (_copyFbo) return;
    glGenRenderbuffers(1, &_copyColor);
    glBindRenderbuffer(GL_RENDERBUFFER, _copyColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &_copyFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _copyFbo);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              _copyColor);
}

// Picks, in order, the dedicated target, the window (framebuffer 0), or the copy when headless.
// FinishScene and FinishInto both ask here, so they agree on where the smoothed picture is.
unsigned GraphicsDevice::OverFramebuffer() const {
    if (_overFbo) return _overFbo;
    if (!_headless) return 0;
    EnsureCopyTarget();
    return _copyFbo;
}

// Takes one of three routes: smooth the scene texture, do nothing because the picture is already
// in place, or blit. The smoothing route also changes the viewport and may change the program,
// which FinishedFrame restores for its callers.
void GraphicsDevice::FinishInto(unsigned framebuffer) const {
    const unsigned source = _sceneFinished ? OverFramebuffer() : _drawFbo;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    if (_smooth && !_sceneFinished) {
        glViewport(0, 0, _width, _height);
        _smoothing->Draw(_drawColor, _width, _height);
        return;
    }
    // Reached when FinishScene drew straight into the window or the headless copy; blitting a
    // framebuffer onto itself would be an error.
    if (source == framebuffer) return;  // drawn there already
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    // Both rectangles match because a multisampled blit cannot scale; this same call does the
    // resolve when _samples is above 0.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

// Returns the framebuffer to read, filling the copy at most once per frame: later calls find
// _copyCurrent set.
unsigned GraphicsDevice::FinishedFrame() const {
    // A single-sampled frame target is read as it is.
    if (_samples == 0 && !_smooth) return _drawFbo;
    if (!_copyCurrent) {
        // A read can come in the middle of other drawing, so the bindings, program and viewport
        // that FinishInto disturbs are saved and put back.
        GLint read = 0, draw = 0, program = 0, viewport[4] = {};
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VIEWPORT, viewport);
        EnsureCopyTarget();
        FinishInto(_copyFbo);
        _copyCurrent = true;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw));
        glUseProgram(GLuint(program));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    return _copyFbo;
}

void GraphicsDevice::BeginFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
    _copyCurrent = false;
    _sceneFinished = false;
    glViewport(0, 0, _width, _height);
}

// Leaves the smoothed target bound, so later draws land on top of it unsmoothed. The
// _sceneFinished test makes a repeated call harmless: running the pass again would wipe out
// whatever had been drawn over it.
void GraphicsDevice::FinishScene() {
    if (!_smooth || _sceneFinished) return;
    glBindFramebuffer(GL_FRAMEBUFFER, OverFramebuffer());
    glViewport(0, 0, _width, _height);
    _smoothing->Draw(_drawColor, _width, _height);
    _sceneFinished = true;
}

void GraphicsDevice::Clear(float r, float g, float b, float a) {
    glClearColor(r, g, b, a);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

std::string GraphicsDevice::TakeGlErrors() {
    std::string names;
    // Bounded: a lost context can report an error on every call.
    for (int i = 0; i < 16; ++i) {
        const GLenum code = glGetError();
        if (code == GL_NO_ERROR) break;
        const char* name = code == GL_INVALID_ENUM        ? "GL_INVALID_ENUM"
                           : code == GL_INVALID_VALUE     ? "GL_INVALID_VALUE"
                           : code == GL_INVALID_OPERATION ? "GL_INVALID_OPERATION"
                           : code == GL_INVALID_FRAMEBUFFER_OPERATION
                               ? "GL_INVALID_FRAMEBUFFER_OPERATION"
                           : code == GL_OUT_OF_MEMORY ? "GL_OUT_OF_MEMORY"
                                                      : nullptr;
        if (!names.empty()) names += ", ";
        names += name ? name : "GL error " + std::to_string(code);
    }
    return names;
}

// Headless without multisampling or smoothing, nothing is copied, because the frame target itself
// can be read.
void GraphicsDevice::EndFrame() {
    ++_framesDrawn;
    // Must be cleared before FinishedFrame, which would otherwise return the old copy without
    // refreshing it.
    _copyCurrent = false;
    if (!_headless) {
        // Straight into the window; a copy is made only if the frame is read.
        FinishInto(0);
    } else if (_samples > 0 || _smooth) {
        FinishedFrame();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GraphicsDevice::Present() {
    SDL_GL_SwapWindow(_window);
}

// Colour and depth-stencil each take 4 bytes per sample, hence the factor 2. At 1280x800 a plane
// is 4,096,000 bytes; with 4 samples the targets take 32,768,000, and the copy, once made, adds
// one more plane.
size_t GraphicsDevice::targetBytes() const {
    const size_t plane = size_t(_width) * size_t(_height) * 4;
    const size_t samples = size_t(std::max(_samples, 1));
    return plane * samples * 2 + (_overFbo ? plane : 0) + (_copyFbo ? plane : 0);
}

// Waits for the GPU, since glReadPixels writes to client memory. Rows arrive bottom first and are
// flipped to the top-first order of Image.
Image GraphicsDevice::ReadFrame() const {
    Image image;
    image.width = _width;
    image.height = _height;
    image.rgba.resize(size_t(_width) * _height * 4);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    const unsigned source = FinishedFrame();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
    FlipRows(image);
    return image;
}

// Zero sizes, as a minimised window may report, and unchanged sizes keep the current targets. New
// contents start black.
void GraphicsDevice::OnResize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == _width && height == _height)) return;
    DestroyTargets();
    _width = width;
    _height = height;
    CreateTargets(nullptr);
}

bool GraphicsDevice::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED ||
        event.window.windowID != SDL_GetWindowID(_window))
        return false;
    // The event carries window units, so the pixel size is asked for instead. The result is true
    // even if that size turns out unchanged.
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    OnResize(width, height);
    return true;
}

}  // namespace Engine
