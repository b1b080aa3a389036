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

constexpr int kSize = 64;

HarnessOptions Graphics() {
    HarnessOptions o;
    o.graphics = true;
    o.width = o.height = kSize;
    return o;
}

// An orthographic camera two units tall looking along +Z at the origin, over black.
Camera* AddCamera(Harness& h) {
    GameObject* go = h.Create("Main Camera");
    go->transform()->SetPosition({0, 0, -5});
    auto* camera = go->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1;
    camera->backgroundColor = Color::black();
    return camera;
}

// Two quads facing the camera: x in [-1, 0] on layer 0 and x in [0, 1] on `rightLayer`.
std::unique_ptr<Mesh> TwoLayerQuad(float rightLayer) {
    auto mesh = std::make_unique<Mesh>();
    for (int side = 0; side < 2; ++side) {
        const float x0 = side == 0 ? -1.f : 0.f, x1 = x0 + 1;
        const auto base = uint32_t(mesh->vertices.size());
        mesh->vertices.insert(mesh->vertices.end(),
                              {{x0, -0.5f, 0}, {x1, -0.5f, 0}, {x1, 0.5f, 0}, {x0, 0.5f, 0}});
        mesh->normals.insert(mesh->normals.end(), 4, Vector3(0, 0, -1));
        mesh->layerIds.insert(mesh->layerIds.end(), 4, side == 0 ? 0.f : rightLayer);
        mesh->triangles.insert(mesh->triangles.end(),
                               {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->RecalculateBounds();
    return mesh;
}

MeshRenderer* AddRenderer(Harness& h, Mesh* mesh, Material* material) {
    auto* r = h.Create("Part")->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = material;
    return r;
}

bool IsRed(const uint8_t* p) {
    return p[0] > 80 && p[1] < p[0] / 3 && p[2] < p[0] / 3;
}
// The sky's ambient light tints greys a little blue.
bool IsGrey(const uint8_t* p) {
    return p[0] > 60 && std::abs(p[0] - p[1]) < 8 && p[2] >= p[1] && p[2] - p[1] < 30;
}

TEST(PartShader, EachLayerColourFillsExactlyItsVertices) {
    const struct {
        float layer;
        const char* property;
    } cases[] = {{1, "_Color1"}, {2, "_Color2"}, {3, "_Color3"}, {4, "_Color4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        Harness h(Graphics());
        h.NewScene();
        AddCamera(h);
        auto mesh = TwoLayerQuad(c.layer);
        Material material("Part");
        material.SetColor(c.property, Color::red());
        AddRenderer(h, mesh.get(), &material);
        h.Step();
        const Image frame = h.Capture();
        for (int x = 1; x < kSize - 1; ++x) {
            if (x == kSize / 2 - 1 || x == kSize / 2) continue;  // the seam
            const uint8_t* p = frame.pixel(x, kSize / 2);
            if (x > kSize / 2)
                EXPECT_TRUE(IsRed(p))
                    << "x " << x << ": " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
            else
                EXPECT_TRUE(IsGrey(p))
                    << "x " << x << ": " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
        }
        EXPECT_EQ(frame.pixel(kSize / 2, 4)[0], 0) << "above the quad stays background";
    }
}

TEST(PartShader, OutlineIsDrawnOnlyUnderItsKeyword) {
    for (bool outline : {false, true}) {
        SCOPED_TRACE(outline ? "with _OUTLINE_USE" : "without");
        Harness h(Graphics());
        h.NewScene();
        AddCamera(h);
        auto sphere = Mesh::Create(Mesh::Primitive::Sphere);  // radius 0.5: 16 pixels
        Material material("Part");
        material.SetFloat("_Outline", 0.12f);
        material.SetColor("_OutlineColor", Color::green());
        if (outline) material.EnableKeyword("_OUTLINE_USE");
        AddRenderer(h, sphere.get(), &material);
        h.Step();
        const Image frame = h.Capture();
        const uint8_t* ring = frame.pixel(kSize / 2 + 18, kSize / 2);
        EXPECT_EQ(ring[1] > 200 && ring[0] < 40, outline) << int(ring[0]) << "," << int(ring[1]);
        if (!outline) {
            EXPECT_EQ(ring[1], 0);
        }
        const uint8_t* centre = frame.pixel(kSize / 2, kSize / 2);
        EXPECT_TRUE(IsGrey(centre)) << "the hull never covers the part: " << int(centre[0]) << ","
                                    << int(centre[1]) << "," << int(centre[2]);
        EXPECT_EQ(GraphicsDevice::TakeGlErrors(), "");
    }
}

TEST(PartShader, VariantsAreBuiltOncePerKeywordSet) {
    Harness h(Graphics());
    h.NewScene();
    AddCamera(h);
    auto mesh = TwoLayerQuad(1);
    Material material("Part");
    AddRenderer(h, mesh.get(), &material);
    Shader* part = Shader::Find("Part");
    ASSERT_NE(part, nullptr);
    const int before = part->variantCount();

    material.EnableKeyword("_LAYERSELECT_LAYER1");
    h.Steps(3);
    EXPECT_EQ(part->variantCount(), before + 1);
    material.DisableKeyword("_LAYERSELECT_LAYER1");
    material.EnableKeyword("_LAYERSELECT_LAYER2");
    h.Steps(2);
    EXPECT_EQ(part->variantCount(), before + 2);
    material.DisableKeyword("_LAYERSELECT_LAYER2");
    material.EnableKeyword("_LAYERSELECT_LAYER1");
    h.Step();
    EXPECT_EQ(part->variantCount(), before + 2) << "a set seen before is reused";
}

TEST(PartShader, SelectedLayerPulsesAndOthersHoldStill) {
    Harness h(Graphics());
    h.NewScene();
    AddCamera(h);
    auto mesh = TwoLayerQuad(1);
    Material material("Part");
    material.SetColor("_Color1", Color(0.2f, 0.2f, 0.8f, 1));
    material.SetColor("_LayerColor", Color::white());
    material.EnableKeyword("_LAYERSELECT_LAYER1");
    AddRenderer(h, mesh.get(), &material);
    int lo[2] = {255, 255}, hi[2] = {0, 0};
    for (int frame = 0; frame < 50; ++frame) {
        h.Step(0.05);
        const Image image = h.Capture();
        for (int side = 0; side < 2; ++side) {
            const int red = image.pixel(side == 0 ? 12 : 52, kSize / 2)[0];
            lo[side] = std::min(lo[side], red);
            hi[side] = std::max(hi[side], red);
        }
    }
    EXPECT_LE(hi[0] - lo[0], 1) << "layer 0 is not selected";
    EXPECT_GT(hi[1] - lo[1], 30) << "layer 1 pulses";
}

TEST(PartShader, GlobalsReachEveryPartUnlessTheMaterialSetsItsOwn) {
    Harness h(Graphics());
    h.NewScene();
    AddCamera(h);
    auto mesh = TwoLayerQuad(0);
    Material material("Part");
    material.SetColor("_Color", Color(0.3f, 0.3f, 0.3f, 1));
    AddRenderer(h, mesh.get(), &material);
    h.Step();
    const int plain = h.Capture().pixel(12, kSize / 2)[2];

    Shader::SetGlobalColor("_BlinkColor", Color(0, 0, 1, 0.5f));
    h.Step();
    const int blinking = h.Capture().pixel(12, kSize / 2)[2];
    EXPECT_GT(blinking, plain + 60);

    material.SetColor("_BlinkColor", Color::clear());
    h.Step();
    EXPECT_NEAR(h.Capture().pixel(12, kSize / 2)[2], plain, 1);
}

TEST(PartShader, RippleRingSweepsOutFromItsOrigin) {
    Harness h(Graphics());
    h.NewScene();
    AddCamera(h);
    auto mesh = TwoLayerQuad(0);
    Material material("Part");
    material.SetColor("_Color", Color(0.3f, 0.3f, 0.3f, 1));
    AddRenderer(h, mesh.get(), &material);
    h.Step();
    const int plain = h.Capture().pixel(kSize / 2 + 16, kSize / 2)[0];
    // Half open: a ring of radius 0.5 world units, 16 pixels out from the centre.
    Shader::SetGlobalVector("_RippleOrigin", Vector4(0, 0, 0, 0.5f));
    Shader::SetGlobalVector("_RippleRadiusWidth", Vector4(1, 0.1f, 0, 0));
    h.Step();
    const Image frame = h.Capture();
    EXPECT_GT(frame.pixel(kSize / 2 + 16, kSize / 2)[0], plain + 40) << "on the ring";
    EXPECT_NEAR(frame.pixel(kSize / 2 + 2, kSize / 2)[0], plain, 1) << "inside it";
    EXPECT_NEAR(frame.pixel(kSize / 2 + 28, kSize / 2)[0], plain, 1) << "outside it";
}

TEST(PartShader, ABrokenOrUnknownShaderDrawsMagentaAndLogs) {
    const struct {
        const char* shader;
        bool broken;
        const char* logged;
    } cases[] = {{"Broken", true, "Shader \"Broken\" failed to build: fragment shader"},
                 {"NoSuchShader", false, "Shader \"NoSuchShader\" not found"}};
    // A broken shader's line goes on with the driver's message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shader);
        Harness h(Graphics());
        h.NewScene();
        AddCamera(h);
        if (c.broken) {
            Shader::Source source;
            source.vertex =
                "#version 330 core\nlayout(location = 0) in vec3 p;\n"
                "void main() { gl_Position = vec4(p, 1.0); }\n";
            source.fragment = "#version 330 core\nout vec4 c;\nvoid main() { c = nothing; }\n";
            Shader::Create(c.shader, source);
        }
        auto mesh = TwoLayerQuad(0);
        Material material(c.shader);
        AddRenderer(h, mesh.get(), &material);
        h.Steps(2);
        const Engine::Image pFrame = h.Capture();
        const uint8_t* p = pFrame.pixel(kSize / 2 + 8, kSize / 2);
        EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), (std::array<int, 3>{255, 0, 255}));
        int matches = 0;
        for (const std::string& line : h.log().Texts(LogLevel::Error))
            if (line.rfind(c.logged, 0) == 0) {
                ++matches;
                if (c.broken) {
                    EXPECT_GT(line.size(), std::string(c.logged).size() + 20) << line;
                }
            }
        EXPECT_EQ(matches, 1) << "logged once, not every frame";
    }
}

}  // namespace
