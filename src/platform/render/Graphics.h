#pragma once
// Graphics: full-screen copies between textures and capture of the finished frame.
//
// Blit draws one full-screen triangle into `dest` (null: the device's frame) sampling `source`
// through a GL program. The default program copies. A custom program is built from
// BlitVertexShader() and a fragment shader that reads
//     in vec2 vUv;  uniform sampler2D _MainTex;  uniform vec4 _MainTex_TexelSize;
// (texel size is 1/width, 1/height, width, height). Blit leaves `dest` active, as drawing into a
// target does.
#include <memory>
#include <string>

#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

namespace Engine {

class GraphicsDevice;
class Material;
class Runtime;
class ShaderProgram;

namespace Graphics {

void Blit(Texture* source, RenderTexture* dest, ShaderProgram* program = nullptr);
inline void Blit(RenderTexture* source, RenderTexture* dest, ShaderProgram* program = nullptr) {
    Blit(static_cast<Texture*>(source), dest, program);
}
inline void Blit(Texture2D* source, RenderTexture* dest, ShaderProgram* program = nullptr) {
    Blit(static_cast<Texture*>(source), dest, program);
}

// Draws `source` into `dest` through full-screen pass `pass` of the material's shader, with the
// material's values and keywords (e.g. a two-pass blur's passes 1 and 2 with "_Radius").
void Blit(Texture* source, RenderTexture* dest, Material* material, int pass = 0);

// Clears the active target (or the frame) to `color`, and its depth when asked.
void Clear(Color color, bool clearDepth = true);

const char* BlitVertexShader();
// A blit program from BlitVertexShader() and `fragmentSource`; null with *error on failure.
std::unique_ptr<ShaderProgram> BuildBlitProgram(const std::string& fragmentSource,
                                                std::string* error);

// Copies the device's last resolved frame into `target`, scaling to its size. Valid from the
// end of the frame's rendering until the next frame begins. False (with an error) without a
// target or a GL context.
bool CaptureFrameInto(RenderTexture* target);

// The device whose frame stands in for "no active target" in the current runtime. Without one,
// the default framebuffer at the screen's size does.
void UseDevice(Runtime& runtime, GraphicsDevice* device);
GraphicsDevice* device();

// Where the device's finished frame can be read from.
struct FrameSource {
    unsigned framebuffer = 0;
    int width = 0, height = 0;
};
FrameSource DeviceFrame();

// True when a GL context is current on this thread.
bool HasContext();

}  // namespace Graphics

}  // namespace Engine
