#pragma once
// The GLSL sources of the built-in shaders, kept within the GLSL ES 3.0 subset:
// "Lit" soft cartoon shading of one colour; "Unlit" the colour as it is (backgrounds); "UI"
// textured and tinted; "Particle" soft round additive sparkles; "Blur" full-screen passes (copy,
// across, down) by "_Radius"; "Error" plain magenta.
//
// Every vertex stage reads uModel, uViewProjection and uNormalMatrix, and skins through
// Skinning(); lit ones read the lights
// (uLightDirection/uLightColor, uPointLightPosition[2]/uPointLightColor[2]), uCameraPosition and
// the global _Time (t / 20, t, 2t, 3t).
#include <string>

#include "platform/render/Shader.h"

namespace Engine::BuiltinShaders {

bool Find(const std::string& name, Shader::Source* out);

// Bones a skinned draw can move on the GPU: 32 matrices keep within GLSL ES 3.0's smallest
// vertex uniform budget. A mesh weighted to more is posed on the CPU.
inline constexpr int kMaxBones = 32;

// Pieces for shaders that modules register (Shader::Register), each starting with the `#version`
// line. The vertex stage every built-in shares passes on vWorldPosition, vNormal, vUv, vColor and
// the flat int vLayer (the colour layer id).
std::string StandardVertex();
// The skinning every vertex stage that draws skinned meshes includes (after `#version`, before
// main): `mat4 SkinMatrix()`, to apply to the position and normal before uModel. In the
// variant with ENGINE_SKINNING defined it blends the bones of attributes 5 (indices) and 6
// (weights) from `uniform mat4 uBones[]`; otherwise it is the identity. A program with no
// uBones cannot skin, and its skinned meshes are posed on the CPU.
std::string Skinning();
// A fragment stage of the lighting the lit shaders share — FacingNormal() (two-sided), and
// Shade(albedo, normal) with the rim of "_RimColor" — then `body`, which declares its own
// uniforms and main() and writes `fragColor`.
std::string LitFragment(const std::string& body);
// `source` after the `#version` line the built-ins use, for stages written whole.
std::string Versioned(const std::string& source);

}  // namespace Engine::BuiltinShaders
