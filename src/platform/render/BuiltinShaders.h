#pragma once
// The GLSL sources of the built-in shaders, kept within the GLSL ES 3.0 subset:
// "Lit" soft cartoon shading of one colour; "Part" the paintable part (five colour layers picked
// by the vertex's layer id, the pulsing selected layer, rim, blink, ripple and an optional
// outline pass); "Unlit" the colour as it is (backgrounds); "UI" textured and tinted; "Particle"
// soft round additive sparkles; "Blur" full-screen passes (copy, across, down) by "_Radius";
// "Error" plain magenta.
//
// Every vertex stage reads uModel, uViewProjection and uNormalMatrix; lit ones read the lights
// (uLightDirection/uLightColor, uPointLightPosition[2]/uPointLightColor[2]), uCameraPosition and
// the global _Time (t / 20, t, 2t, 3t).
#include <string>

#include "platform/render/Shader.h"

namespace Engine::BuiltinShaders {

bool Find(const std::string& name, Shader::Source* out);

}  // namespace Engine::BuiltinShaders
