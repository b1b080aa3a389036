// A material keeps the program it draws with; it must pick another when its keywords or its
// shader change, or when a shader of that name is registered again.
#include <gtest/gtest.h>

#include <array>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// Side of the square frame in pixels; the tests read the pixel at (8, 8).
constexpr int kVariantShot = 16;

// The argument is pasted straight after "vec4", so it must bring its own parentheses: "(0, 1, 0,
// 1)" becomes c = vec4(0, 1, 0, 1). With RED defined the shader ignores it and draws red. The
// vertex shader uses no camera matrix, so the mesh lands in the middle of the frame wherever its
// object stands.
Shader::Source Flat(const char* colour) {
    Shader::Source s;
    s.vertex =
        "#version 330 core\nlayout(location = 0) in vec3 p;\n"
        "void main() { gl_Position = vec4(p * 1.5, 1.0); }\n";
    s.fragment = std::string(
                     "#version 330 core\nout vec4 c;\nvoid main() {\n#ifdef RED\n"
                     "c = vec4(1, 0, 0, 1);\n#else\nc = vec4") +
                 colour + ";\n#endif\n}\n";
    return s;
}

}  // namespace

TEST(MaterialVariant, DrawnProgramFollowsKeywordsAndShader) {
    HarnessOptions o;
    o.graphics = true;
    o.width = o.height = kVariantShot;
    Harness h(o);
    h.NewScene();
    h.Create("Main Camera")->AddComponent<Camera>()->backgroundColor = Color::black();
    Shader::Create("Flat", Flat("(0, 1, 0, 1)"));
    Shader::Create("White", Flat("(1, 1, 1, 1)"));
    auto cube = Mesh::Create(Mesh::Primitive::Cube);
    Material material("Flat");
    auto* renderer = h.Create("Box")->AddComponent<MeshRenderer>();
    renderer->mesh = cube.get();
    renderer->sharedMaterial = &material;
    // Steps before capturing, so each reading shows a frame drawn after the latest change.
    auto centre = [&] {
        h.Step();
        const Image frame = h.Capture();
        const uint8_t* p = frame.pixel(kVariantShot / 2, kVariantShot / 2);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The steps build on each other and their order matters. RED is off again before the shader is
    // registered anew; otherwise the red branch would hide the new blue.
    const struct {
        const char* change;
        std::function<void()> apply;
        std::array<int, 3> colour;
    } steps[] = {
        {"no keyword", [] {}, {0, 255, 0}},
        {"keyword on", [&] { material.EnableKeyword("RED"); }, {255, 0, 0}},
        {"keyword off", [&] { material.DisableKeyword("RED"); }, {0, 255, 0}},
        {"shader registered again",
         [] { Shader::Create("Flat", Flat("(0, 0, 1, 1)")); },
         {0, 0, 255}},
        {"another shader", [&] { material.shader = "White"; }, {255, 255, 255}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.change);
        s.apply();
        EXPECT_EQ(centre(), s.colour);
    }
}
