/*
 * Draws one texture over another or over the frame, clears the bound target, and copies the frame
 * into a texture. Each runtime has one BlitState, which holds the device set by UseDevice and the
 * GL objects that blits create when first needed. The material form of Blit picks a program and
 * sets its values, then passes control to the program form, which does the drawing. DeviceFrame
 * decides what counts as the frame, both for blits without a destination and for captures.
 */
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/ScreenState.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/ShaderProgram.h"

namespace Engine::Graphics {

namespace {

// One triangle covering the viewport, from gl_VertexID alone: no vertex buffer needed.
constexpr const char* kBlitVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kCopyFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D _MainTex;
void main() { fragColor = texture(_MainTex, vUv); }
)";

// Per runtime: the device standing for the frame, and the blit's GL objects.
struct BlitState {
    // Not owned: nothing here deletes it, so it must stay alive until UseDevice replaces it or
    // sets null.
    GraphicsDevice* device = nullptr;
    std::unique_ptr<ShaderProgram> copy;
    // Remembers a failed build, so that it is tried and logged once instead of on every blit.
    bool copyFailed = false;
    unsigned vertexArray = 0;

    // The state can outlive the GL context. GL names may be deleted only while a context is
    // current, so without one both are left alone.
    ~BlitState() {
        if (vertexArray && HasContext()) glDeleteVertexArrays(1, &vertexArray);
        if (!HasContext()) (void)copy.release();  // its GL name went with the context
    }
};

// Adds the state when the runtime has none. It needs a current runtime, which Blit checks before
// calling.
BlitState& State() {
    Runtime& runtime = Runtime::Current();
    if (auto* state = runtime.Service<BlitState>()) return *state;
    return runtime.SetService(std::make_shared<BlitState>());
}

ShaderProgram* CopyProgram(BlitState& state) {
    if (!state.copy && !state.copyFailed) {
        std::string error;
        state.copy = BuildBlitProgram(kCopyFragment, &error);
        if (!state.copy) {
            state.copyFailed = true;
            Debug::LogError("Graphics.Blit: the copy shader failed to build: " + error);
        }
    }
    return state.copy.get();
}

}  // namespace

// SDL keeps the current context per thread, so this answers for the calling thread only.
bool HasContext() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

const char* BlitVertexShader() {
    return kBlitVertex;
}

std::unique_ptr<ShaderProgram> BuildBlitProgram(const std::string& fragmentSource,
                                                std::string* error) {
    return ShaderProgram::Build(kBlitVertex, fragmentSource, error);
}

// Takes the runtime as an argument, so it need not be the current one. Passing null removes the
// device, and DeviceFrame then falls back to the screen's size.
void UseDevice(Runtime& runtime, GraphicsDevice* device) {
    BlitState* state = runtime.Service<BlitState>();
    if (!state) state = &runtime.SetService(std::make_shared<BlitState>());
    state->device = device;
}

// Only looks: unlike State(), it creates nothing, and it gives null when there is no runtime, no
// state or no device.
GraphicsDevice* device() {
    if (!Runtime::HasCurrent()) return nullptr;
    BlitState* state = Runtime::Current().Service<BlitState>();
    return state ? state->device : nullptr;
}

FrameSource DeviceFrame() {
    if (GraphicsDevice* d = device()) return {d->resolveFramebuffer(), d->width(), d->height()};
    // Without a device the frame is what was presented into the default framebuffer.
    FrameSource frame;
    if (Runtime::HasCurrent()) {
        const ScreenState& screen = *Runtime::Current().Service<ScreenState>();
        frame.width = screen.width;
        frame.height = screen.height;
    }
    return frame;
}

void Clear(Color color, bool clearDepth) {
    if (!HasContext()) {
        Debug::LogError("Graphics.Clear: no GL context");
        return;
    }
    // glClear obeys the scissor box, so the test is switched off to reach the whole target and put
    // back afterwards.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

// Covers all of `dest`, or the frame when it is null. The program, vertex array, unit 0 texture
// and toggles are restored at the end, but `dest` stays the active render target.
void Blit(Texture* source, RenderTexture* dest, ShaderProgram* program) {
    if (!source) {
        Debug::LogError("Graphics.Blit: no source texture");
        return;
    }
    // GL leaves the result undefined when a draw samples the texture it is writing to.
    if (source == dest) {
        Debug::LogError("Graphics.Blit: " + source->name() + " cannot be drawn into itself");
        return;
    }
    if (!HasContext() || !Runtime::HasCurrent()) {
        Debug::LogError("Graphics.Blit: no GL context");
        return;
    }
    BlitState& state = State();
    if (!program) program = CopyProgram(state);
    if (!program) return;
    // Checked before SetActive, so a blit that cannot be drawn does not switch the render target.
    const unsigned texture = source->glId();
    if (!texture) return;

    RenderTexture::SetActive(dest);
    if (!dest) {
        const FrameSource frame = DeviceFrame();
        glViewport(0, 0, frame.width, frame.height);
    }
    if (!state.vertexArray) glGenVertexArrays(1, &state.vertexArray);

    // A blit overwrites every pixel as it is: no depth, blending, culling or scissor.
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), blend = glIsEnabled(GL_BLEND),
                    cull = glIsEnabled(GL_CULL_FACE), scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLint previousProgram = 0, previousArray = 0, previousTexture = 0, previousUnit = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousArray);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &previousUnit);
    // The order matters: the active unit is saved before it changes, and the texture binding is
    // read after, because GL reports the binding of the active unit.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);

    glBindTexture(GL_TEXTURE_2D, texture);
    program->Use();
    program->SetInt("_MainTex", 0);
    const float w = float(source->width()), h = float(source->height());
    // Texel size first, then the full size: a 256 x 128 source gives (0.00390625, 0.0078125, 256,
    // 128). The blur passes step by the first two.
    const float texel[4] = {1.0f / w, 1.0f / h, w, h};
    program->SetVec4("_MainTex_TexelSize", texel);
    glBindVertexArray(state.vertexArray);
    // Vertex ids 0, 1 and 2 give the positions (-1, -1), (3, -1) and (-1, 3), a triangle that
    // contains the whole viewport.
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glBindVertexArray(GLuint(previousArray));
    // Undone in reverse: the texture goes back while unit 0 is still active, and only then is the
    // earlier unit selected.
    glBindTexture(GL_TEXTURE_2D, GLuint(previousTexture));
    glActiveTexture(GLenum(previousUnit));
    glUseProgram(GLuint(previousProgram));
    if (depth) glEnable(GL_DEPTH_TEST);
    if (blend) glEnable(GL_BLEND);
    if (cull) glEnable(GL_CULL_FACE);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

void Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {
    if (!material) {
        Debug::LogError("Graphics.Blit: no material");
        return;
    }
    Shader* shader = Shader::Find(material->shader);
    ShaderProgram* program = shader ? shader->BlitPass(pass, material->shaderKeywords()) : nullptr;
    if (!program) return;
    // The other Blit sets _MainTex and _MainTex_TexelSize after this, so the source replaces any
    // values the material has under those names.
    ApplyShaderValues(*program, *shader, material);
    Blit(source, dest, program);
}

bool CaptureFrameInto(RenderTexture* target) {
    if (!target) {
        Debug::LogError("Graphics.CaptureFrameInto: no target");
        return false;
    }
    if (!HasContext() || !Runtime::HasCurrent()) {
        Debug::LogError("Graphics.CaptureFrameInto: no GL context");
        return false;
    }
    const FrameSource frame = DeviceFrame();
    // An empty frame fails without a log entry. Create() comes before the target's framebuffer is
    // used below.
    if (frame.width <= 0 || frame.height <= 0 || !target->Create()) return false;
    GLint previousRead = 0, previousDraw = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.framebuffer);
    if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Only the read binding has changed by this point, so it alone is put back.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previousRead));
        Debug::LogError("Graphics.CaptureFrameInto: the device's frame cannot be read");
        return false;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->framebuffer());
    const bool sameSize = frame.width == target->width() && frame.height == target->height();
    // Equal sizes copy pixel for pixel; otherwise the frame is stretched to the target, for
    // example 1920 x 1080 into 960 x 540, and linear filtering smooths it.
    glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, target->width(), target->height(),
                      GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previousRead));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(previousDraw));
    return true;
}

}  // namespace Engine::Graphics
