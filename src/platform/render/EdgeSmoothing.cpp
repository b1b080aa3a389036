/*
 * Redraws a finished frame as one triangle, through a fragment shader that blends along the edges
 * it detects. Create builds the program, looks up its uniform and makes the vertex array, and Draw
 * relies on all three. Both need a current GL context, as does destroying a finished pass.
 */
#include "platform/render/EdgeSmoothing.h"

#include <epoxy/gl.h>

#include "platform/render/Graphics.h"
#include "platform/render/ShaderProgram.h"

namespace Engine {

namespace {

// Finds edges by the luma of the four neighbours, estimates the edge's direction from their
// differences and blends two and then four taps along it; keeps the two-tap blend when the
// wider one strays outside the local luma range (it crossed another edge).
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec2 uTexel;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 m = texture(_MainTex, vUv).rgb;
    float lm = Luma(m);
    float nw = Luma(texture(_MainTex, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
    float ne = Luma(texture(_MainTex, vUv + vec2(1.0, -1.0) * uTexel).rgb);
    float sw = Luma(texture(_MainTex, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
    float se = Luma(texture(_MainTex, vUv + vec2(1.0, 1.0) * uTexel).rgb);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.0312, hi * 0.125)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(_MainTex, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(_MainTex, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(_MainTex, vUv - dir * 0.5).rgb +
                               texture(_MainTex, vUv + dir * 0.5).rgb);
    float lb = Luma(b);
    fragColor = vec4((lb < lo || lb > hi) ? a : b, 1.0);
}
)";

}  // namespace

// If the build fails, the half-made object is destroyed on return; its vertexArray_ is still 0, so
// the destructor makes no GL call for it.
std::unique_ptr<EdgeSmoothing> EdgeSmoothing::Create(std::string* error) {
    std::unique_ptr<EdgeSmoothing> pass(new EdgeSmoothing());
    pass->program_ = Graphics::BuildBlitProgram(kFragment, error);
    if (!pass->program_) return nullptr;
    pass->texelLocation_ = pass->program_->UniformLocation(std::string("uTexel"));
    // The core profile draws only with a vertex array bound, even though this one holds no
    // attributes.
    glGenVertexArrays(1, &pass->vertexArray_);
    return pass;
}

EdgeSmoothing::~EdgeSmoothing() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

// The caller binds the framebuffer and sets the viewport first. Depth test, blending and culling
// stay off afterwards and the program stays in use, so later drawing must set its own state.
void EdgeSmoothing::Draw(unsigned texture, int width, int height) {
    program_->Use();
    // One pixel's step in texture coordinates: a width of 800 gives 0.00125. Both sizes must be
    // above zero.
    const float texel[2] = {1.0f / float(width), 1.0f / float(height)};
    glUniform2fv(texelLocation_, 1, texel);
    // _MainTex is not set in this method; GL starts sampler uniforms at 0, hence unit 0.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace Engine
