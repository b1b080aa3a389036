/*
 * Renders a bent leg twice, first skinned by the part shader and then as a still mesh baked from
 * the same pose, and compares the two images pixel by pixel. The tube, its bone weights and its
 * bind poses are built by hand, and both renderers use one material with the outline on. The order
 * matters: bind poses are taken while the leg is straight, then the knee is bent, drawn and baked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "painting/PartShader.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/testing/Harness.h"

using namespace Engine;

namespace {

// A part bent at the knee draws the same skinned by the part shader, outline included, as its
// CPU bake drawn still: both of the shader's vertex stages skin.
TEST(PartSkinning, ABentPartAndItsOutlineMatchTheBake) {
    Testing::HarnessOptions o;
    o.graphics = true;
    o.width = o.height = 96;
    Testing::Harness h(o);
    h.NewScene();
    GameObject* eye = h.Create("Main Camera");
    eye->transform()->SetPosition({0, 1, -5});
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1.6f;
    camera->backgroundColor = Color::black();

    GameObject* leg = h.Create("Leg");
    Transform* hip = h.Create("Hip")->transform();
    hip->SetParent(leg->transform(), false);
    Transform* knee = h.Create("Knee")->transform();
    knee->SetParent(hip, false);
    knee->SetLocalPosition({0, 1, 0});
    Mesh mesh;
    constexpr int kRings = 9, kSides = 12;
    for (int ring = 0; ring < kRings; ++ring)
        for (int side = 0; side < kSides; ++side) {
            // Nine rings 0.25 apart make a tube from y = 0 to y = 2, with the knee at the middle
            // ring.
            const float y = ring * 0.25f, a = side * 6.2831853f / kSides;
            const Vector3 out(std::cos(a), 0, std::sin(a));
            mesh.vertices.push_back(out * 0.3f + Vector3(0, y, 0));
            mesh.normals.push_back(out);
            mesh.layerIds.push_back(ring < 4 ? 0.f : 1.f);
            BoneWeight w;
            w.boneIndex[1] = 1;
            // The knee's share rises from 0 at y = 0.75 through 0.5 at the knee to 1 at y = 1.25,
            // and the hip takes the rest, so the weights sum to 1.
            w.weight[1] = std::clamp((y - 0.75f) / 0.5f, 0.f, 1.f);
            w.weight[0] = 1 - w.weight[1];
            mesh.boneWeights.push_back(w);
        }
    for (uint32_t ring = 0; ring + 1 < kRings; ++ring)
        for (uint32_t side = 0; side < kSides; ++side) {
            // The remainder joins side 11 back to side 0 and closes the tube.
            const uint32_t a = ring * kSides + side, b = ring * kSides + (side + 1) % kSides;
            mesh.triangles.insert(mesh.triangles.end(),
                                  {a, b, b + kSides, a, b + kSides, a + kSides});
        }
    mesh.RecalculateBounds();
    // Must come before the knee is turned: these matrices record the rest pose, and taken
    // afterwards they would cancel the bend.
    mesh.bindposes = {hip->worldToLocalMatrix(), knee->worldToLocalMatrix()};

    Material part(PartShader::kName);
    part.SetColor("_Color", Color(0.9f, 0.6f, 0.3f, 1));
    part.SetColor("_Color1", Color(0.3f, 0.5f, 0.9f, 1));
    part.SetFloat("_Outline", 0.06f);
    part.SetColor("_OutlineColor", Color::green());
    part.EnableKeyword(PartShader::kOutlineKeyword);
    auto* skinned = leg->AddComponent<SkinnedMeshRenderer>();
    skinned->sharedMesh = &mesh;
    skinned->sharedMaterial = &part;
    skinned->bones = {hip, knee};
    // Turning about z bends the leg in the picture plane, where the camera sees it fully.
    knee->SetLocalEulerAngles({0, 0, 70});
    h.Step();
    const Image drawn = h.Capture();

    Mesh baked;
    ASSERT_TRUE(skinned->BakeMesh(&baked));
    // The skinned part is switched off so that the second image shows the baked mesh alone.
    skinned->SetEnabled(false);
    auto* still = h.Create("Baked")->AddComponent<MeshRenderer>();
    still->mesh = &baked;
    still->sharedMaterial = &part;
    h.Step();
    const Image expected = h.Capture();

    int outline = 0, differing = 0;
    for (size_t i = 0; i < drawn.rgba.size(); i += 4) {
        outline += expected.rgba[i + 1] > 200 && expected.rgba[i] < 40;
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(drawn.rgba[i + c]) - int(expected.rgba[i + c])) > 3) {
                ++differing;
                // A pixel counts once, however many of its channels differ.
                break;
            }
    }
    EXPECT_GT(outline, 40) << "the outline shows";
    // The limit works out at 36 of the 9216 pixels.
    EXPECT_LT(differing, 96 * 96 / 250) << "only edge pixels may round the other way";
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

}  // namespace
