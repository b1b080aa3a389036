#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A thin upright strip from y 0 to 2 on a renderer at x = 3: the lower half follows the hip
// bone, the upper half the knee bone at y 1, and the middle row both equally.
class SkinnedMeshTest : public ::testing::Test {
protected:
    SkinnedMeshTest() : SkinnedMeshTest(HarnessOptions{}) {}
    explicit SkinnedMeshTest(HarnessOptions options) : h(options) {
        h.NewScene();
        GameObject* body = h.Create("Leg");
        body->transform()->SetPosition({3, 0, 0});
        hip = h.Create("Hip")->transform();
        hip->SetParent(body->transform(), false);
        knee = h.Create("Knee")->transform();
        knee->SetParent(hip, false);
        knee->SetLocalPosition({0, 1, 0});

        for (int row = 0; row <= 4; ++row) {
            const float y = row * 0.5f;
            for (float x : {-0.1f, 0.1f}) {
                mesh.vertices.push_back({x, y, 0});
                mesh.normals.push_back({0, 0, -1});
                BoneWeight w;
                w.boneIndex[0] = 0;
                w.boneIndex[1] = 1;
                w.weight[0] = row < 2 ? 1.f : row == 2 ? 0.5f : 0.f;
                w.weight[1] = 1 - w.weight[0];
                mesh.boneWeights.push_back(w);
            }
        }
        for (uint32_t row = 0; row < 4; ++row) {
            const uint32_t a = 2 * row;
            mesh.triangles.insert(mesh.triangles.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
        }
        mesh.RecalculateBounds();
        // Bind poses in the renderer's space, as the bones stand now.
        const Matrix4x4 toBody = body->transform()->localToWorldMatrix();
        mesh.bindposes = {(hip->localToWorldMatrix().inverse() * toBody),
                          (knee->localToWorldMatrix().inverse() * toBody)};

        renderer = body->AddComponent<SkinnedMeshRenderer>();
        renderer->sharedMesh = &mesh;
        renderer->bones = {hip, knee};
        renderer->rootBone = hip;
    }

    Harness h;
    Mesh mesh;
    Transform* hip = nullptr;
    Transform* knee = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedMeshTest, BakeInTheBindPoseGivesTheMeshBack) {
    Mesh baked;
    ASSERT_TRUE(renderer->BakeMesh(&baked));
    ASSERT_EQ(baked.vertices.size(), mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        ExpectNear(baked.vertices[i], mesh.vertices[i]);
    EXPECT_EQ(baked.triangles, mesh.triangles);
}

TEST_F(SkinnedMeshTest, BakeFollowsARotatedBone) {
    knee->SetLocalEulerAngles({0, 0, 90});
    Mesh baked;
    ASSERT_TRUE(renderer->BakeMesh(&baked));
    // The tip sits a unit from the knee, wherever the knee now points it.
    const Vector3 tip = knee->TransformPoint({0.1f, 1, 0}) - Vector3(3, 0, 0);
    ExpectNear(baked.vertices[9], tip);
    EXPECT_NEAR(baked.vertices[9].y, 1.1f, 1e-4f) << "bent sideways, no longer 2 high";
    ExpectNear(baked.vertices[0], mesh.vertices[0]);  // on the hip alone
    // Half on each bone: between where either would put it.
    const Vector3 byKnee = knee->TransformPoint({-0.1f, 0, 0}) - Vector3(3, 0, 0);
    ExpectNear(baked.vertices[4], (mesh.vertices[4] + byKnee) * 0.5f);
    for (const Vector3& n : baked.normals)
        EXPECT_NEAR(n.magnitude(), 1, 1e-4f);

    const Bounds world = renderer->bounds();
    EXPECT_NEAR(world.max().y, 1.1f, 1e-4f);
    EXPECT_NEAR(world.min().x, 3 + std::min(tip.x, -0.1f), 1e-4f);
}

TEST_F(SkinnedMeshTest, MovingTheRendererMovesTheWorldBoundsNotTheBake) {
    Mesh before, after;
    renderer->BakeMesh(&before);
    renderer->transform()->SetPosition({-2, 0, 0});
    renderer->BakeMesh(&after);
    for (size_t i = 0; i < before.vertices.size(); ++i)
        ExpectNear(after.vertices[i], before.vertices[i]);
    EXPECT_NEAR(renderer->bounds().center.x, -2, 1e-4f);
}

TEST_F(SkinnedMeshTest, BadInputIsAnErrorNotACrash) {
    EXPECT_FALSE(renderer->BakeMesh(nullptr));
    mesh.boneWeights[9].boneIndex[1] = 7;  // no such bone
    Mesh baked;
    EXPECT_TRUE(renderer->BakeMesh(&baked));
    renderer->BakeMesh(&baked);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 2) << "the missing bone is reported once";

    EXPECT_FALSE(mesh.SetTriangles({0, 1, 99}));
    EXPECT_EQ(mesh.triangles.size(), 24u) << "the old triangles stay";
    EXPECT_TRUE(h.log().Contains("index 2 is 99, past the last of 10 vertices"));
    std::string error;
    mesh.triangles.insert(mesh.triangles.end(), {0, 1, 10});
    EXPECT_FALSE(mesh.Validate(&error));
    EXPECT_NE(error.find("past the last"), std::string::npos) << error;
}

class SkinnedDrawTest : public SkinnedMeshTest {
protected:
    static HarnessOptions Graphics() {
        HarnessOptions o;
        o.graphics = true;
        o.width = o.height = 40;
        return o;
    }
    SkinnedDrawTest() : SkinnedMeshTest(Graphics()) {
        GameObject* eye = h.Create("Main Camera");
        eye->transform()->SetPosition({3, 1, -5});
        auto* camera = eye->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 2;
        camera->backgroundColor = Color::black();
        renderer->sharedMaterial = &unlit;
    }
    Material unlit{"Unlit"};
};

TEST_F(SkinnedDrawTest, TheDrawnPoseIsTheBakedOne) {
    // Ten pixels a unit: row 14 crosses the upright shin, row 20 the knee's height.
    const int shin = 14, kneeRow = 20, aside = 27;
    h.Step();
    EXPECT_EQ(h.Capture().pixel(20, shin)[0], 255);
    knee->SetLocalEulerAngles({0, 0, 90});
    const bool toRight = knee->TransformPoint({0, 1, 0}).x > 3;
    h.Step();
    const Image frame = h.Capture();
    EXPECT_EQ(frame.pixel(20, shin)[0], 0);
    EXPECT_EQ(frame.pixel(toRight ? aside : 40 - aside, kneeRow)[0], 255);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

// The posed copy draws the shared mesh's triangles: a change to them shows on the next frame, and
// so does a new pose after it.
TEST_F(SkinnedDrawTest, AChangeOfTheSharedMeshIsDrawnOnTheNextFrame) {
    const int shin = 14, thigh = 25;
    h.Step();
    EXPECT_EQ(h.Capture().pixel(20, shin)[0], 255);
    EXPECT_EQ(h.Capture().pixel(20, thigh)[0], 255);
    ASSERT_TRUE(mesh.SetTriangles({mesh.triangles.begin(), mesh.triangles.begin() + 12}));
    h.Step();
    EXPECT_EQ(h.Capture().pixel(20, shin)[0], 0) << "the upper half's triangles are gone";
    EXPECT_EQ(h.Capture().pixel(20, thigh)[0], 255);
    hip->SetLocalPosition({1, 0, 0});
    h.Step();
    EXPECT_EQ(h.Capture().pixel(20, thigh)[0], 0);
    EXPECT_EQ(h.Capture().pixel(30, thigh)[0], 255);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

TEST_F(SkinnedDrawTest, AMeshWithBadIndicesIsRefusedWhenDrawn) {
    mesh.triangles[5] = 42;
    h.Steps(2);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(h.log().Contains("refused: index 5 is 42, past the last of 10 vertices"));
    EXPECT_EQ(h.Capture().pixel(20, 14)[0], 0) << "nothing drawn";
}

}  // namespace
