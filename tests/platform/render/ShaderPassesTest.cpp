// The renderer draws a material's further passes by what the shader declares and the material
// asks for, with no knowledge of any one shader.
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

constexpr int kPassesShot = 64;

// A quad drawn `shiftX` units to the right in one flat colour.
std::string Vertex(float shiftX) {
    // The shift is added before the model matrix, so it is in the object's own units. Here the
    // object is neither turned nor scaled, and they equal world units. std::to_string writes
    // decimals even for 0, which makes it a float literal in the shader.
    return "#version 330 core\n"
           "layout(location = 0) in vec3 aPosition;\n"
           "uniform mat4 uModel;\n"
           "uniform mat4 uViewProjection;\n"
           "void main() { gl_Position = uViewProjection * uModel * vec4(aPosition + vec3(" +
           std::to_string(shiftX) + ", 0.0, 0.0), 1.0); }\n";
}
// Expects three float literals separated by commas; the alpha of 1 is added here.
std::string Fragment(const char* rgb) {
    return std::string("#version 330 core\nout vec4 c;\nvoid main() { c = vec4(") + rgb +
           ", 1.0); }\n";
}

// Red in the middle; a green pass to the right under "_HALO"; a blue one to the left always.
void CreateThreePassShader() {
    Shader::Source source;
    source.vertex = Vertex(0);
    source.fragment = Fragment("1.0, 0.0, 0.0");
    source.passes.push_back({"_HALO", Vertex(0.6f), Fragment("0.0, 1.0, 0.0")});
    source.passes.push_back({"", Vertex(-0.6f), Fragment("0.0, 0.0, 1.0")});
    // The material in the test finds the shader by this name.
    Shader::Create("ThreePass", source);
}

std::unique_ptr<Mesh> SmallQuad() {
    auto mesh = std::make_unique<Mesh>();
    mesh->vertices = {
        {-0.25f, -0.25f, 0}, {0.25f, -0.25f, 0}, {0.25f, 0.25f, 0}, {-0.25f, 0.25f, 0}};
    // The normals face -z, towards the camera at z = -5.
    mesh->normals.assign(4, Vector3(0, 0, -1));
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    // The vertices were written straight into the mesh, so its bounds have to be worked out
    // afterwards.
    mesh->RecalculateBounds();
    return mesh;
}

TEST(ShaderPasses, EachPassIsDrawnWhenItsMaterialAsksForIt) {
    // Both rounds build a new harness, so no shader, material or object is carried over from one
    // to the next.
    for (bool halo : {false, true}) {
        SCOPED_TRACE(halo ? "with _HALO" : "without");
        HarnessOptions o;
        o.graphics = true;
        o.width = o.height = kPassesShot;
        Harness h(o);
        h.NewScene();
        GameObject* eye = h.Create("Main Camera");
        eye->transform()->SetPosition({0, 0, -5});
        auto* camera = eye->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1;
        camera->backgroundColor = Color::black();
        CreateThreePassShader();
        auto mesh = SmallQuad();
        Material material("ThreePass");
        if (halo) material.EnableKeyword("_HALO");
        auto* renderer = h.Create("Quad")->AddComponent<MeshRenderer>();
        renderer->mesh = mesh.get();
        renderer->sharedMaterial = &material;
        h.Step();
        const Image frame = h.Capture();
        // Reads along the middle row, which runs through all three quads.
        auto rgb = [&](int x) {
            const uint8_t* p = frame.pixel(x, kPassesShot / 2);
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        EXPECT_EQ(rgb(kPassesShot / 2), (std::array<int, 3>{255, 0, 0})) << "the main pass";
        // 19 pixels is the shift of 0.6 units rounded down, close to the middle of the shifted
        // quad. Without the keyword the background must show there.
        EXPECT_EQ(rgb(kPassesShot / 2 + 19), (std::array<int, 3>{0, halo ? 255 : 0, 0}))
            << "the pass under its keyword";
        EXPECT_EQ(rgb(kPassesShot / 2 - 19), (std::array<int, 3>{0, 0, 255}))
            << "the pass without one";
        EXPECT_EQ(GraphicsDevice::TakeGlErrors(), "");
    }
}

}  // namespace
