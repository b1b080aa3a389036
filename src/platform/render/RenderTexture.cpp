/*
 * Makes off-screen colour and depth targets in OpenGL, switches drawing between them and the
 * frame, and pools temporary ones. The active target, the saved frame binding and the pool sit in
 * one RenderTargetState, a service of the current runtime or a static when there is none. GL
 * objects appear lazily: SetActive, colorTexture and framebuffer go through Create, which puts the
 * caller's framebuffer and 2D texture bindings back. Release leaves the active target before
 * FreeGl deletes anything. ReleaseTemporary only marks a pool entry idle; FreeUnusedTemporaries is
 * what shrinks the pool.
 */
#include "platform/render/RenderTexture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/Graphics.h"

namespace Engine {

// Per runtime: the active target, the frame binding it replaced, and the temporaries.
struct RenderTargetState {
    // Null while drawing goes to the frame. The pointer does not own the target, so Release must
    // clear it before the target goes.
    RenderTexture* active = nullptr;
    GLint frameFramebuffer = 0;
    GLint frameViewport[4] = {0, 0, 0, 0};
    struct Pooled {
        std::unique_ptr<RenderTexture> target;
        bool inUse = false;
        int releasedAt = 0;  // the frame it was given back in
    };
    std::vector<Pooled> pool;
    bool discardsLoseContents = false;

    ~RenderTargetState() {
        // Free the pool's GL objects while nothing can look this state up any more.
        active = nullptr;
        // FreeGl is called directly because Release would look the state up through the runtime.
        // It zeroes the GL names, so when the pool's destructors call Release afterwards,
        // IsCreated is false and they return at once.
        for (Pooled& pooled : pool)
            pooled.target->FreeGl();
    }
};

namespace {

// Makes the state on first use and stores it as a service, which gives each runtime its own pool
// and active target. Without a current runtime, callers share one static.
RenderTargetState& State() {
    if (!Runtime::HasCurrent()) {
        static RenderTargetState detached;
        return detached;
    }
    Runtime& runtime = Runtime::Current();
    if (auto* state = runtime.Service<RenderTargetState>()) return *state;
    return runtime.SetService(std::make_shared<RenderTargetState>());
}

// Looks without creating: null means that this runtime has no render target state yet, so queries
// and Release have nothing to consult.
RenderTargetState* StateIfAny() {
    if (!Runtime::HasCurrent()) return &State();
    return Runtime::Current().Service<RenderTargetState>();
}

// Zero and below mean no depth, 1 to 16 give 16 and anything above gives 24: 8 becomes 16, while
// 17 and 32 become 24.
int RoundDepth(int bits) {
    return bits <= 0 ? 0 : bits <= 16 ? 16 : 24;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : _width(width), _height(height), _depthBits(RoundDepth(depthBits)) {
    // One bad side resets both, so 0x512 becomes 1x1. The constructor makes no GL call and
    // therefore needs no context.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Debug::LogError("RenderTexture: invalid size " + std::to_string(width) + "x" +
                        std::to_string(height) + ", using 1x1");
        _width = _height = 1;
    }
}

RenderTexture::~RenderTexture() {
    Release();
}

void RenderTexture::OnDestroyNow() {
    Release();
    Texture::OnDestroyNow();
}

void RenderTexture::MarkUsed() {
    _lastUsedFrame = Runtime::HasCurrent() ? Time::frameCount() : 0;
}

bool RenderTexture::Create() {
    // Marked before the early return, so that asking an existing target for its texture or
    // framebuffer counts as a use too.
    MarkUsed();
    if (_framebuffer) return true;
    if (!Graphics::HasContext()) {
        Debug::LogError("RenderTexture.Create: no GL context");
        return false;
    }
    // Create can run in the middle of other drawing, from a getter for example, so the bindings it
    // disturbs are read first and restored.
    GLint previousTexture = 0, previousFramebuffer = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);

    glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    const GLint filter = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glBindTexture(GL_TEXTURE_2D, GLuint(previousTexture));

    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    // 24 bits use a packed depth-stencil format and 16 bits depth alone, so the storage format and
    // the attachment point must switch together.
    if (_depthBits > 0) {
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              _depthBits == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8, _width,
                              _height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(
            GL_FRAMEBUFFER, _depthBits == 16 ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT,
            GL_RENDERBUFFER, _depth);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A defined start: a new target reads as transparent black, not the driver's leftovers.
    if (complete) {
        glClearColor(0, 0, 0, 0);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | (_depthBits ? GL_DEPTH_BUFFER_BIT : 0));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFramebuffer));
    if (!complete) {
        Debug::LogError("RenderTexture.Create: the " + std::to_string(_width) + "x" +
                        std::to_string(_height) + " framebuffer is incomplete");
        // The framebuffer name is already set, so Release gets past its IsCreated check and
        // deletes the partial objects; a later Create starts afresh.
        Release();
        return false;
    }
    return true;
}

void RenderTexture::Release() {
    // Only a created target can be active.
    if (!IsCreated()) return;
    // Going back first restores the frame's own framebuffer and viewport. Deleting a bound
    // framebuffer makes GL fall back to framebuffer 0, which need not be the frame's, and `active`
    // would still point here.
    if (RenderTargetState* state = StateIfAny(); state && state->active == this) SetActive(nullptr);
    FreeGl();
}

void RenderTexture::FreeGl() {
    if (Graphics::HasContext()) {
        if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
        if (_color) glDeleteTextures(1, &_color);
        if (_depth) glDeleteRenderbuffers(1, &_depth);
    }
    // Cleared even without a context, where nothing can be deleted, so that IsCreated turns false
    // and a second call has nothing to do.
    _framebuffer = _color = _depth = 0;
}

// Returns 0 when the GL objects could not be made.
unsigned RenderTexture::colorTexture() {
    Create();
    return _color;
}

unsigned RenderTexture::framebuffer() {
    Create();
    return _framebuffer;
}

void RenderTexture::DiscardContents() {
    if (!_framebuffer || !Graphics::HasContext()) return;
    const bool overwrite = State().discardsLoseContents;
    // glInvalidateFramebuffer needs GL 4.3 or the extension. Without either the discard is
    // skipped, which is harmless because it is only a hint; the overwrite mode uses plain clears
    // and needs neither.
    if (!overwrite && epoxy_gl_version() < 43 &&
        !epoxy_has_gl_extension("GL_ARB_invalidate_subdata"))
        return;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    if (overwrite) {
        GLfloat clear[4];
        GLboolean mask[4];
        // glClear obeys the colour mask and the scissor test, so both are opened to paint the
        // whole colour target, then restored along with the caller's clear colour.
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(kDiscardedColor.r, kDiscardedColor.g, kDiscardedColor.b, kDiscardedColor.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        glColorMask(mask[0], mask[1], mask[2], mask[3]);
        if (scissor) glEnable(GL_SCISSOR_TEST);
    } else {
        const GLenum depthAttachment =
            _depthBits == 16 ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT;
        const GLenum attachments[2] = {GL_COLOR_ATTACHMENT0, depthAttachment};
        // Without depth the count is 1, so the second attachment entry is not read.
        glInvalidateFramebuffer(GL_FRAMEBUFFER, _depthBits ? 2 : 1, attachments);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

void RenderTexture::SetDiscardsLoseContents(bool lose) {
    State().discardsLoseContents = lose;
}

RenderTexture* RenderTexture::active() {
    RenderTargetState* state = StateIfAny();
    return state ? state->active : nullptr;
}

void RenderTexture::SetActive(RenderTexture* target) {
    RenderTargetState& state = State();
    if (target == state.active) return;
    if (!Graphics::HasContext()) {
        Debug::LogError("RenderTexture.SetActive: no GL context");
        return;
    }
    // Saved only when moving away from the frame: the sequence A, B, null returns to the binding
    // held before A, not to A.
    if (!state.active) {
        // Leaving the frame: remember its binding to come back to.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &state.frameFramebuffer);
        glGetIntegerv(GL_VIEWPORT, state.frameViewport);
    }
    // A target that cannot be created falls through to the lines below, so drawing returns to the
    // frame instead of staying on the previous target.
    if (target && target->Create()) {
        state.active = target;
        glBindFramebuffer(GL_FRAMEBUFFER, target->_framebuffer);
        glViewport(0, 0, target->_width, target->_height);
        return;
    }
    state.active = nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(state.frameFramebuffer));
    glViewport(state.frameViewport[0], state.frameViewport[1], state.frameViewport[2],
               state.frameViewport[3]);
}

// The rounded depth is compared, so a request for 32 bits can take a released 24-bit target. A
// reused target is not cleared here, so the caller must not count on empty contents.
RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits) {
    RenderTargetState& state = State();
    const int depth = RoundDepth(depthBits);
    for (auto& pooled : state.pool) {
        RenderTexture& t = *pooled.target;
        if (!pooled.inUse && t._width == width && t._height == height && t._depthBits == depth) {
            pooled.inUse = true;
            return &t;
        }
    }
    auto target = std::make_unique<RenderTexture>(width, height, depth);
    target->SetName("TempBuffer " + std::to_string(state.pool.size()));
    // The vector holds pointers to the targets, so an address handed out stays valid when the pool
    // grows.
    state.pool.push_back({std::move(target), true});
    return state.pool.back().target.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* target) {
    if (!target) return;
    RenderTargetState& state = State();
    for (auto& pooled : state.pool) {
        if (pooled.target.get() != target) continue;
        if (!pooled.inUse) {
            Debug::LogWarning("RenderTexture.ReleaseTemporary: " + target->name() +
                              " was already released");
            return;
        }
        // The next GetTemporary may hand this target to someone else, so it must not remain the
        // one being drawn into.
        if (state.active == target) SetActive(nullptr);
        pooled.inUse = false;
        pooled.releasedAt = Runtime::HasCurrent() ? Time::frameCount() : 0;
        return;
    }
    Debug::LogError("RenderTexture.ReleaseTemporary: " + target->name() +
                    " did not come from GetTemporary");
}

}  // namespace Engine

namespace Engine {

int RenderTexture::FreeUnusedTemporaries(int frames) {
    RenderTargetState* state = StateIfAny();
    if (!state) return 0;
    const int now = Runtime::HasCurrent() ? Time::frameCount() : 0;
    const auto before = state->pool.size();
    // A target given back in frame 10 with `frames` at 8 stays in frame 17 (7 < 8) and goes in
    // frame 18. Erasing the entry runs the RenderTexture destructor, which frees the GL objects.
    std::erase_if(state->pool, [&](RenderTargetState::Pooled& pooled) {
        if (pooled.inUse || now - pooled.releasedAt < frames) return false;
        if (state->active == pooled.target.get()) SetActive(nullptr);
        return true;
    });
    return int(before - state->pool.size());
}

int RenderTexture::pooledCount() {
    RenderTargetState* state = StateIfAny();
    return state ? int(state->pool.size()) : 0;
}

}  // namespace Engine
