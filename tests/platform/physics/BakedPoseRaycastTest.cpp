/*
 * Skins a square to one bone, bakes the pose into a mesh and gives that mesh to a collider, then
 * moves the bone and bakes again. Two fixed rays, at heights 0 and 3, swap between hit and miss
 * from one pose to the next.
 */
#include <gtest/gtest.h>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;

// A skinned square on one bone: after the bone moves, the re-baked mesh collider is hit where the
// square now stands and no longer where it stood.
TEST(BakedPoseRaycast, ReBakedMeshIsHitWhereThePoseNowIs) {
    Harness h;
    h.NewScene();
    GameObject* body = h.Create("Body");
    Transform* bone = h.Create("Bone")->transform();
    bone->SetParent(body->transform(), false);

    Mesh skin;
    skin.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    skin.normals.assign(4, Vector3(0, 0, -1));
    BoneWeight w;
    w.boneIndex[0] = 0;
    w.weight[0] = 1;
    skin.boneWeights.assign(4, w);
    skin.triangles = {0, 1, 2, 0, 2, 3};
    skin.bindposes = {Matrix4x4::identity()};
    skin.RecalculateBounds();
    auto* renderer = body->AddComponent<SkinnedMeshRenderer>();
    renderer->sharedMesh = &skin;
    renderer->bones = {Ref<Transform>(bone)};

    Mesh baked;
    ASSERT_TRUE(renderer->BakeMesh(&baked));
    auto* collider = body->AddComponent<MeshCollider>();
    collider->SetSharedMesh(&baked);
    const Ray atOrigin({0, 0, -5}, {0, 0, 1});
    const Ray atRaised({0, 3, -5}, {0, 0, 1});
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(atOrigin, &hit));
    EXPECT_FALSE(Physics::Raycast(atRaised, &hit));

    // Raises the square from y = -0.5..0.5 to y = 2.5..3.5, which takes it off the first ray and
    // onto the second.
    bone->SetLocalPosition({0, 3, 0});
    ASSERT_TRUE(renderer->BakeMesh(&baked));
    // The pointer is the same, but it has to be assigned again for the collider to take up the new
    // vertices.
    collider->SetSharedMesh(&baked);
    EXPECT_FALSE(Physics::Raycast(atOrigin, &hit));
    ASSERT_TRUE(Physics::Raycast(atRaised, &hit));
    EXPECT_EQ(hit.collider, collider);
    // The move is only in y, so the square is still at z = 0, 5 from the ray's start.
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
}
