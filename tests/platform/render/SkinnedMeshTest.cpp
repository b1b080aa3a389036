/*
 * Checks bone-driven meshes in three ways: the pose baked on the CPU, the world bounds and the
 * pixels drawn. A base fixture builds a leg with two bones; others add a camera and a material,
 * and one swaps the flat strip for a tube. A test moves a bone or edits the mesh, then compares
 * the result with where the bone transforms put the vertices, or with a second way of drawing the
 * same pose. Moving a bone needs no notice to the renderer, while tests that edit vertices in
 * place call MarkChanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Transform.h"
#include "platform/render/BuiltinShaders.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderStats.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    // The tolerance leaves room for float rounding through several matrix products.
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A thin upright strip from y 0 to 2 on a renderer at x = 3: the lower half follows the hip
// bone, the upper half the knee bone at y 1, and the middle row both equally.
class SkinnedMeshTest : public ::testing::Test {
protected:
    SkinnedMeshTest() : SkinnedMeshTest(HarnessOptions{}) {}
    // Derived fixtures pass their options through here, because the harness needs them before the
    // scene and its objects are made.
    explicit SkinnedMeshTest(HarnessOptions options) : h(options) {
        h.NewScene();
        GameObject* body = h.Create("Leg");
        body->transform()->SetPosition({3, 0, 0});
        hip = h.Create("Hip")->transform();
        // Passing false keeps the local position, so the hip moves to the body's place at x = 3
        // instead of staying at the world origin.
        hip->SetParent(body->transform(), false);
        knee = h.Create("Knee")->transform();
        knee->SetParent(hip, false);
        knee->SetLocalPosition({0, 1, 0});

        // Each row adds a left and a right vertex, so a vertex's index is 2 * row + side. The
        // tests use this: 0 is at the foot of the strip, 4 is the left one of the middle row and 9
        // the right one at the top.
        for (int row = 0; row <= 4; ++row) {
            const float y = row * 0.5f;
            for (float x : {-0.1f, 0.1f}) {
                mesh.vertices.push_back({x, y, 0});
                mesh.normals.push_back({0, 0, -1});
                BoneWeight w;
                w.boneIndex[0] = 0;
                w.boneIndex[1] = 1;
                w.weight[0] = row < 2 ? 1.f : row == 2 ? 0.5f : 0.f;
                // The two weights add up to 1; any other sum would scale the blended position.
                w.weight[1] = 1 - w.weight[0];
                mesh.boneWeights.push_back(w);
            }
        }
        for (uint32_t row = 0; row < 4; ++row) {
            // The left vertex of the row, with a + 2 straight above it. Row 3 gives the triangles
            // 6, 8, 9 and 6, 9, 7. Four rows make 24 indices, and the first 12 are the lower half,
            // which a later test keeps on its own.
            const uint32_t a = 2 * row;
            mesh.triangles.insert(mesh.triangles.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
        }
        mesh.RecalculateBounds();
        // Bind poses in the renderer's space, as the bones stand now.
        const Matrix4x4 toBody = body->transform()->localToWorldMatrix();
        // A bind pose takes a mesh vertex into its bone's space. With the knee 1 above the body,
        // the tip (0.1, 2, 0) becomes (0.1, 1, 0), the point the bake test gives to the knee's
        // transform.
        mesh.bindposes = {(hip->localToWorldMatrix().inverse() * toBody),
                          (knee->localToWorldMatrix().inverse() * toBody)};

        renderer = body->AddComponent<SkinnedMeshRenderer>();
        renderer->sharedMesh = &mesh;
        renderer->bones = {hip, knee};
        renderer->rootBone = hip;
    }

    Harness h;
    Mesh mesh;
    // These objects live in the harness's scene; the fixture only points at them.
    Transform* hip = nullptr;
    Transform* knee = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
};

// The bones have not moved since the bind poses were taken, so each bone's matrix cancels its bind
// pose and the vertices must come back unchanged.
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
    // The turn takes the tip's offset from the knee, (0.1, 1), to (-1, 0.1). Added to the knee's
    // height of 1, that gives 1.1.
    EXPECT_NEAR(baked.vertices[9].y, 1.1f, 1e-4f) << "bent sideways, no longer 2 high";
    ExpectNear(baked.vertices[0], mesh.vertices[0]);  // on the hip alone
    // Half on each bone: between where either would put it.
    const Vector3 byKnee = knee->TransformPoint({-0.1f, 0, 0}) - Vector3(3, 0, 0);
    // The hip leaves vertex 4 at (-0.1, 1, 0) and the knee alone would put it at (0, 0.9, 0), so
    // half of each gives (-0.05, 0.95, 0).
    ExpectNear(baked.vertices[4], (mesh.vertices[4] + byKnee) * 0.5f);
    for (const Vector3& n : baked.normals)
        EXPECT_NEAR(n.magnitude(), 1, 1e-4f);

    // Bounds are in world space, unlike the bake, so the body's x of 3 comes back in: the tip at
    // -1 makes the lower edge 2.
    const Bounds world = renderer->bounds();
    EXPECT_NEAR(world.max().y, 1.1f, 1e-4f);
    EXPECT_NEAR(world.min().x, 3 + std::min(tip.x, -0.1f), 1e-4f);
}

// The bones hang below the renderer and move along with it. A bake is in the renderer's own space,
// so it stays the same, while the world bounds follow.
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
    // Vertex 9 has its full weight on this entry, so the bad index cannot be skipped as
    // unweighted.
    mesh.boneWeights[9].boneIndex[1] = 7;  // no such bone
    Mesh baked;
    EXPECT_TRUE(renderer->BakeMesh(&baked));
    renderer->BakeMesh(&baked);
    // One error comes from the null target and one from the missing bone. The bake still succeeds,
    // and repeating it adds no further message.
    EXPECT_EQ(h.log().Count(LogLevel::Error), 2) << "the missing bone is reported once";

    EXPECT_FALSE(mesh.SetTriangles({0, 1, 99}));
    EXPECT_EQ(mesh.triangles.size(), 24u) << "the old triangles stay";
    EXPECT_TRUE(h.log().Contains("index 2 is 99, past the last of 10 vertices"));
    std::string error;
    // Writing to the array directly goes round the check in SetTriangles, so Validate has to find
    // it. With 10 vertices, 10 is the first index out of range.
    mesh.triangles.insert(mesh.triangles.end(), {0, 1, 10});
    EXPECT_FALSE(mesh.Validate(&error));
    EXPECT_NE(error.find("past the last"), std::string::npos) << error;
}

// Adds a camera centred on the leg's middle at (3, 1). It shows 4 units on 40 pixels, so column 20
// is x = 3 and row 20 is y = 1.
class SkinnedDrawTest : public SkinnedMeshTest {
protected:
    // Static because the call is an argument to the base constructor, when no member exists yet.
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
    // The side the shin falls to is read from the transform, so the pixel check does not depend on
    // which way a positive angle turns.
    const bool toRight = knee->TransformPoint({0, 1, 0}).x > 3;
    h.Step();
    const Image frame = h.Capture();
    // Row 14 lies near y = 1.55, above the knee, and must be empty once the shin lies flat.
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
    // The first 12 indices are the four triangles between y 0 and 1, so the thigh stays and the
    // shin goes.
    ASSERT_TRUE(mesh.SetTriangles({mesh.triangles.begin(), mesh.triangles.begin() + 12}));
    h.Step();
    EXPECT_EQ(h.Capture().pixel(20, shin)[0], 0) << "the upper half's triangles are gone";
    EXPECT_EQ(h.Capture().pixel(20, thigh)[0], 255);
    // One unit is 10 pixels, so the thigh moves from column 20 to column 30.
    hip->SetLocalPosition({1, 0, 0});
    h.Step();
    EXPECT_EQ(h.Capture().pixel(20, thigh)[0], 0);
    EXPECT_EQ(h.Capture().pixel(30, thigh)[0], 255);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

TEST_F(SkinnedDrawTest, AMeshWithBadIndicesIsRefusedWhenDrawn) {
    // Set directly in the array, so SetTriangles never sees it and the draw has to catch it. Two
    // frames are drawn but one error is expected: the refusal is not repeated every frame.
    mesh.triangles[5] = 42;
    h.Steps(2);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(h.log().Contains("refused: index 5 is 42, past the last of 10 vertices"));
    EXPECT_EQ(h.Capture().pixel(20, 14)[0], 0) << "nothing drawn";
}

}  // namespace

namespace {

// The leg as a lit tube of twelve sides (radius 0.3) that bends over its middle, seen at 96 x 96
// pixels: big enough for the shading to show the normals.
class SkinnedTubeTest : public SkinnedMeshTest {
protected:
    static HarnessOptions Graphics() {
        HarnessOptions o;
        o.graphics = true;
        o.width = o.height = 96;
        return o;
    }
    SkinnedTubeTest() : SkinnedMeshTest(Graphics()) {
        // Only the geometry is replaced. The bones and bind poses of the base fixture stay in use,
        // which works because the tube has the strip's height: the last of 9 rings is at 8 * 0.25
        // = 2.
        mesh.vertices.clear();
        mesh.normals.clear();
        mesh.boneWeights.clear();
        mesh.triangles.clear();
        constexpr int kRings = 9, kSides = 12;
        for (int ring = 0; ring < kRings; ++ring) {
            const float y = ring * 0.25f;
            for (int side = 0; side < kSides; ++side) {
                const float a = side * 6.2831853f / kSides;
                const Vector3 out(std::cos(a), 0, std::sin(a));
                mesh.vertices.push_back(out * 0.3f + Vector3(0, y, 0));
                mesh.normals.push_back(out);
                BoneWeight w;
                w.boneIndex[0] = 0;
                w.boneIndex[1] = 1;
                // The knee's share rises over the middle of the leg: 0 up to y 0.75, 0.5 at y 1,
                // and 1 from y 1.25. The bend is spread over several rings instead of folding at
                // one.
                w.weight[1] = std::clamp((y - 0.75f) / 0.5f, 0.f, 1.f);
                w.weight[0] = 1 - w.weight[1];
                mesh.boneWeights.push_back(w);
            }
        }
        for (uint32_t ring = 0; ring + 1 < kRings; ++ring)
            for (uint32_t side = 0; side < kSides; ++side) {
                // The remainder closes the tube: side 11 is joined to side 0 of the same ring.
                const uint32_t a = ring * kSides + side, b = ring * kSides + (side + 1) % kSides;
                mesh.triangles.insert(mesh.triangles.end(),
                                      {a, b, b + kSides, a, b + kSides, a + kSides});
            }
        mesh.RecalculateBounds();
        // The renderer was given this mesh before it was rewritten in place, so it has to be told.
        mesh.MarkChanged();

        GameObject* eye = h.Create("Main Camera");
        eye->transform()->SetPosition({3, 1, -5});
        camera = eye->AddComponent<Camera>();
        camera->orthographic = true;
        // 3.2 units on 96 pixels make 30 pixels a unit.
        camera->orthographicSize = 1.6f;
        camera->backgroundColor = Color::black();
        lit.SetColor("_Color", Color(0.9f, 0.6f, 0.3f, 1));
        renderer->sharedMaterial = &lit;
    }

    // The frame with the bake of the current pose drawn by a plain renderer in the skinned
    // one's place, with the same material.
    Image FrameOfTheBake(Material* material) {
        Mesh baked;
        EXPECT_TRUE(renderer->BakeMesh(&baked));
        GameObject* still = h.Create("Baked");
        // Copying the position is enough because these tests never turn or scale the renderer's
        // own object.
        still->transform()->SetPosition(renderer->transform()->position());
        auto* drawn = still->AddComponent<MeshRenderer>();
        drawn->mesh = &baked;
        drawn->sharedMaterial = material;
        // Hidden for this one frame, so that the picture holds the baked copy alone.
        renderer->SetEnabled(false);
        h.Step();
        Image frame = h.Capture();
        // The renderer on this object points at the local mesh, so it has to be gone before the
        // function returns.
        Object::DestroyImmediate(still);
        renderer->SetEnabled(true);
        return frame;
    }

    // A shader whose vertex stage knows nothing of bones.
    Material* Unskinnable() {
        Shader::Source source;
        source.vertex = BuiltinShaders::Versioned(R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = normalize(mat3(uNormalMatrix) * aNormal);
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)");
        // The normal itself becomes the colour, so a wrongly posed normal shows even where the
        // outline is right.
        source.fragment = BuiltinShaders::Versioned(R"(
in vec3 vNormal;
out vec4 fragColor;
void main() { fragColor = vec4(normalize(vNormal) * 0.5 + 0.5, 1.0); }
)");
        Shader::Create("Test/NoBones", source);
        noBones.shader = "Test/NoBones";
        return &noBones;
    }

    // Pixels whose colour differs by more than a rounding step, of the whole frame.
    static double ShareDiffering(const Image& a, const Image& b) {
        int differing = 0;
        // Steps through RGBA pixels and leaves alpha out. The break counts a pixel once even if
        // several channels differ. Both images must have the same size.
        for (size_t i = 0; i < a.rgba.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 3) {
                    ++differing;
                    break;
                }
        return double(differing) / double(a.width * a.height);
    }

    Camera* camera = nullptr;
    Material lit{"Lit"};
    Material noBones;
};

// Local position and angles in degrees for the two bones. The test sets all three for each pose,
// so nothing is left over from the pose before.
struct PoseCase {
    const char* name;
    Vector3 hipPosition, hipEuler, kneeEuler;
};

const PoseCase kPoses[] = {
    {"bind pose", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    {"knee bent sideways", {0, 0, 0}, {0, 0, 0}, {0, 0, 70}},
    {"hip turned, knee bent forward", {0, 0, 0}, {0, 35, 0}, {-60, 0, 0}},
    {"hip moved and tilted", {0.4f, -0.2f, 0}, {0, 0, -25}, {0, 0, 40}},
};

// Skinned by the shader, posed on the CPU for a shader that cannot skin, and posed on the CPU
// for a mesh weighted to a bone past the shader's budget.
TEST_F(SkinnedTubeTest, TheDrawnPoseMatchesTheCpuBake) {
    struct Way {
        const char* name;
        Material* material;
        bool manyBones;
    };
    // The case with many bones has to stay last: it rewrites the bones, bind poses and weights,
    // and nothing puts them back.
    const Way ways[] = {{"skinned by the shader", &lit, false},
                        {"a shader that cannot skin", Unskinnable(), false},
                        {"more bones than the shader takes", &lit, true}};
    for (const Way& way : ways) {
        if (way.manyBones) {
            // The knee moves as bone 40 of 41; the others stand for bones that move nothing.
            const int far = BuiltinShaders::kMaxBones + 8;
            // With far + 1 entries, far is the last valid index. The added bones repeat the hip
            // and its bind pose. Entry 1 still holds the knee, but no weight refers to it once the
            // loop below has run.
            renderer->bones.resize(size_t(far) + 1, hip);
            renderer->bones[size_t(far)] = knee;
            mesh.bindposes.resize(size_t(far) + 1, mesh.bindposes[0]);
            mesh.bindposes[size_t(far)] = mesh.bindposes[1];
            for (BoneWeight& w : mesh.boneWeights)
                w.boneIndex[1] = far;
            mesh.MarkChanged();
        }
        for (const PoseCase& pose : kPoses) {
            SCOPED_TRACE(std::string(pose.name) + ", " + way.name);
            Material* material = way.material;
            renderer->sharedMaterial = material;
            hip->SetLocalPosition(pose.hipPosition);
            hip->SetLocalEulerAngles(pose.hipEuler);
            knee->SetLocalEulerAngles(pose.kneeEuler);
            h.Step();
            const Image drawn = h.Capture();
            const Image baked = FrameOfTheBake(material);
            int covered = 0;
            for (size_t i = 0; i < baked.rgba.size(); i += 4)
                covered += baked.rgba[i] + baked.rgba[i + 1] + baked.rgba[i + 2] > 0;
            // Two empty frames would match perfectly, so first make sure that the leg fills enough
            // pixels.
            EXPECT_GT(covered, 400) << "the leg is in view";
            // Edge pixels may round the other way; a wrong pose or normal moves whole areas.
            EXPECT_LT(ShareDiffering(drawn, baked), 0.004);
        }
    }
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

// Vertex data goes to the GPU once; the GPU skins every later pose from the bones alone. A
// shader that cannot skin draws the CPU's pose, sent again only when the pose changed.
TEST_F(SkinnedTubeTest, VertexDataIsSentOnlyWhenThereIsSomethingNew) {
    struct Case {
        const char* name;
        bool gpu;
    };
    for (const Case& c : {Case{"skinned by the shader", true}, Case{"posed on the CPU", false}}) {
        SCOPED_TRACE(c.name);
        renderer->sharedMaterial = c.gpu ? &lit : Unskinnable();
        // The first round leaves the knee at 50 degrees. Going back to 10 makes the later turn to
        // 50 a real change in the second round too.
        knee->SetLocalEulerAngles({0, 0, 10});
        // This frame takes the first upload, so that the counts below start from a settled state.
        h.Step();
        // The counter is a running total, so the bytes of one frame are the difference around the
        // change and the step that draws it.
        const auto sentDuring = [&](auto change) {
            const std::int64_t before = RenderStats::Current().vertexBytesSent;
            change();
            h.Step();
            return RenderStats::Current().vertexBytesSent - before;
        };
        EXPECT_EQ(sentDuring([] {}), 0) << "the same pose";
        // Asking for bounds may pose the mesh on the CPU, but that alone must not cause an upload.
        EXPECT_EQ(sentDuring([&] { (void)renderer->bounds(); }), 0) << "bounds asked";
        // The two ways differ here: the shader needs just the new bone matrices, while the CPU
        // path resends two vectors of three floats a vertex. For 9 * 12 = 108 vertices that is 108
        // * 24 = 2592 bytes.
        const std::int64_t bent = sentDuring([&] { knee->SetLocalEulerAngles({0, 0, 50}); });
        if (c.gpu)
            EXPECT_EQ(bent, 0) << "a new pose";
        else
            EXPECT_EQ(bent, std::int64_t(mesh.vertices.size() * 2 * 3 * sizeof(float)))
                << "positions and normals only";
        EXPECT_EQ(sentDuring([&] {
                      renderer->transform()->SetPosition({3.5f, 0, 0});
                  }),
                  0)
            << "the whole leg moved, the pose within it did not";
        // MarkChanged alone must trigger an upload, even with the data left as it was, because the
        // renderer relies on that call to learn of edits.
        EXPECT_GT(sentDuring([&] { mesh.MarkChanged(); }), 0) << "the mesh changed";
    }
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

// Bounds and bakes are posed when asked, and posed again after any change that moves a vertex.
TEST_F(SkinnedMeshTest, BoundsFollowEveryChangeOfPoseOrMesh) {
    struct Step {
        const char* change;
        std::function<void()> apply;
    };
    // The steps add up, and each has to change the box left by the one before.
    const Step steps[] = {
        {"knee bent",
         [&] {
             knee->SetLocalEulerAngles({0, 0, 90});
         }},
        {"hip moved",
         [&] {
             hip->SetLocalPosition({0, 0.5f, 0});
         }},
        {"a vertex moved",
         [&] {
             // Vertex 9 is at the tip and belongs to the knee, so lifting it from 2 to 3 lengthens
             // the bent shin and pushes the box outwards.
             mesh.vertices[9].y = 3;
             mesh.MarkChanged();
         }},
        {"the knee gone", [&] { renderer->bones[1] = nullptr; }},
    };
    Bounds last = renderer->bounds();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        const Bounds now = renderer->bounds();
        // Catches a box kept from before the change, and also a step that had no effect and so
        // would prove nothing.
        EXPECT_FALSE(now.min() == last.min() && now.max() == last.max());
        Mesh baked;
        ASSERT_TRUE(renderer->BakeMesh(&baked));
        // The bake is in the renderer's space, so its box has to be taken to world space first.
        // The body is only moved, not turned, so that adds no slack and the two boxes can be
        // compared exactly.
        const Bounds expected =
            baked.bounds().Transformed(renderer->transform()->localToWorldMatrix());
        ExpectNear(now.min(), expected.min());
        ExpectNear(now.max(), expected.max());
        last = now;
    }
}

}  // namespace
