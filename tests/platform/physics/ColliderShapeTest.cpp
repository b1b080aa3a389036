/*
 * Checks how box and mesh colliders get their shape and where that shape ends up in the world. The
 * tests place colliders through the fixture's helpers, cast rays along +Z and compare the hit or
 * the bounds with values worked out by hand. They cover default fitting, re-assigned meshes,
 * transforms, refused meshes and loading fields from JSON. Each test builds its own scene, so none
 * relies on what another left behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/render/MeshRenderer.h"

using namespace Engine;
using PhysicsScene::ExpectNear;
using PhysicsScene::Square;

namespace {

class ColliderShapeTest : public PhysicsScene::World {};

TEST_F(ColliderShapeTest, BoxFitsTheRendererMeshByDefault) {
    auto mesh = std::make_unique<Mesh>();
    mesh->vertices = {{0, 0, 0}, {2, 4, 6}, {1, 1, 1}};
    mesh->triangles = {0, 1, 2};
    mesh->RecalculateBounds();
    GameObject* drawn = harness.Create("Drawn");
    drawn->AddComponent<MeshRenderer>()->mesh = mesh.get();
    drawn->transform()->SetLocalScale({2, 1, 1});
    // The renderer and its mesh must be there before the collider is added, since the fit is
    // checked without any later call. The vertices span (0, 0, 0) to (2, 4, 6), which gives centre
    // (1, 2, 3).
    auto* fitted = drawn->AddComponent<BoxCollider>();
    ExpectNear(fitted->center(), {1, 2, 3});
    ExpectNear(fitted->size(), {2, 4, 6});
    // Centre and size are local and ignore the scale, while the bounds are in world space: an x
    // scale of 2 turns 0..2 into 0..4.
    const Bounds world = fitted->bounds();
    ExpectNear(world.min(), {0, 0, 0});
    ExpectNear(world.max(), {4, 4, 6});

    // With no renderer to fit, the box falls back to a unit cube around the origin.
    auto* plain = harness.Create("Plain")->AddComponent<BoxCollider>();
    ExpectNear(plain->center(), Vector3::zero());
    ExpectNear(plain->size(), Vector3::one());
}

TEST_F(ColliderShapeTest, RebakedMeshIsHitWhereItNowIs) {
    auto mesh = Square();
    MeshCollider* collider = MeshAt("Body", mesh.get(), {0, 0, 0});
    RaycastHit hit;
    ASSERT_EQ(HitAlongZ(0, 0, &hit), collider);
    EXPECT_NEAR(hit.distance, 10, 1e-3f);

    // A new pose: the square moves 3 right and 2 forward, with the same triangles.
    for (Vector3& v : mesh->vertices)
        v += Vector3{3, 0, 2};
    EXPECT_EQ(HitAlongZ(), collider) << "the shape is the collider's copy until re-assigned";
    collider->SetSharedMesh(mesh.get());
    EXPECT_EQ(collider->sharedMesh(), mesh.get());
    EXPECT_EQ(HitAlongZ(), nullptr);
    // The square now covers x from 2 to 4 at z = 2. A ray from z = -10 therefore travels 12 at x =
    // 3.5, and the one at x = 0 finds nothing.
    ASSERT_EQ(HitAlongZ(3.5f, 0, &hit), collider);
    EXPECT_NEAR(hit.distance, 12, 1e-3f);
    ExpectNear(collider->bounds().center, {3, 0, 2});

    // Different triangles rebuild: only the first half of the square is left.
    mesh->triangles.resize(3);
    // The remaining triangle has corners (2, -1), (4, -1) and (4, 1), the half below the line y =
    // x - 3. The point (3.5, -0.5) lies inside it and (2.5, 0.5) lies above the line.
    collider->SetSharedMesh(mesh.get());
    EXPECT_EQ(HitAlongZ(3.5f, -0.5f), collider);
    EXPECT_EQ(HitAlongZ(2.5f, 0.5f), nullptr);

    // A null mesh takes the shape away, so the ray that hit a moment ago now misses.
    collider->SetSharedMesh(nullptr);
    EXPECT_EQ(HitAlongZ(3.5f, -0.5f), nullptr);
}

TEST_F(ColliderShapeTest, ScaledAndRotatedTransformsPlaceTheShape) {
    // The slope z = x, tilted so that non-uniform scale changes its normal.
    auto slope = std::make_unique<Mesh>();
    slope->vertices = {{-1, -1, -1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, -1}};
    slope->triangles = {0, 1, 2, 0, 2, 3};
    auto square = Square();
    // Scaling x by 2 flattens the slope to z = x / 2, whose normal is (0.5, 0, -1) divided by its
    // length, the root of 1.25. Scaling the old normal like a position would give the wrong
    // direction.
    const float s = 1 / std::sqrt(1.25f);
    struct Case {
        const char* what;
        Mesh* mesh;  // null: a unit box
        float parentScale;
        Vector3 euler, scale;  // the collider's own, under a parent at z = 5
        Vector3 hitAt;         // (x, y) of the ray along +Z, and the z it meets
        Vector3 normal;
        float missX;  // a ray at this x misses
    };
    // Each pair of hitAt and missX lies on either side of an edge. The square turned by 30 degrees
    // reaches x = cos 30 = 0.87, so x = 1 misses. The long box turned by 90 degrees has its length
    // of 4 along z, so its face is at 5 - 2 = 3. The rolled box has side 2 from its parent, so its
    // corner reaches x = 1.41, between 1.3 and 1.5, and its face is at 5 - 1 = 4.
    const Case cases[] = {
        {"scaled square", square.get(), 1, {}, {3, 3, 1}, {2.5f, 0, 5}, {0, 0, -1}, 3.5f},
        {"turned square",
         square.get(),
         1,
         {0, 30, 0},
         {1, 1, 1},
         {0, 0, 5},
         {-0.5f, 0, -std::sqrt(0.75f)},
         1.0f},
        {"stretched slope", slope.get(), 1, {}, {2, 1, 1}, {1, 0, 5.5f}, {0.5f * s, 0, -s}, 2.5f},
        {"turned long box", nullptr, 1, {0, 90, 0}, {4, 1, 1}, {0.4f, 0, 3}, {0, 0, -1}, 0.6f},
        {"rolled box, scaled parent",
         nullptr,
         2,
         {0, 0, 45},
         {1, 1, 1},
         {1.3f, 0, 4},
         {0, 0, -1},
         1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = harness.Create("Parent");
        parent->transform()->SetPosition({0, 0, 5});
        parent->transform()->SetLocalScale(Vector3::one() * c.parentScale);
        GameObject* object = harness.Create(c.what);
        // Passing false keeps the local values, so the child takes on the parent's z = 5 and scale
        // instead of staying where it was created.
        object->transform()->SetParent(parent->transform(), false);
        object->transform()->SetLocalEulerAngles(c.euler);
        object->transform()->SetLocalScale(c.scale);
        Collider* collider;
        if (c.mesh) {
            auto* meshCollider = object->AddComponent<MeshCollider>();
            meshCollider->SetSharedMesh(c.mesh);
            collider = meshCollider;
        } else {
            collider = object->AddComponent<BoxCollider>();
        }
        RaycastHit hit;
        ASSERT_EQ(HitAlongZ(c.hitAt.x, c.hitAt.y, &hit), collider);
        EXPECT_NEAR(hit.point.z, c.hitAt.z, 2e-3f);
        ExpectNear(hit.normal, c.normal);
        EXPECT_EQ(HitAlongZ(c.missX, c.hitAt.y), nullptr);
        // Takes the child and its collider along with the parent; a collider left standing could
        // catch the next case's rays.
        Object::DestroyImmediate(parent);
    }
}

TEST_F(ColliderShapeTest, MeshWithBadIndicesIsRefused) {
    struct Case {
        const char* what;
        std::vector<uint32_t> triangles;
        const char* error;
    };
    // Index 4 is one past the last of the square's four vertices, and four indices leave one over
    // after the first triangle.
    const Case cases[] = {
        {"index past the end",
         {0, 1, 2, 0, 2, 4},
         "MeshCollider on \"Broken\": mesh \"Square\" has triangle index 4 out of range (4 "
         "vertices)"},
        {"partial triangle",
         {0, 1, 2, 3},
         "MeshCollider on \"Broken\": mesh \"Square\" has 4 indices, not a whole number of "
         "triangles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mesh = Square();
        mesh->triangles = c.triangles;
        // The errors are compared as a whole list, so messages from the case before must be gone.
        harness.log().Clear();
        MeshCollider* collider = MeshAt("Broken", mesh.get(), {});
        EXPECT_EQ(harness.log().Texts(LogLevel::Error), std::vector<std::string>{c.error});
        EXPECT_EQ(HitAlongZ(), nullptr);
        // Asked directly, the collider without a shape misses too, and its bounds below have no
        // size.
        EXPECT_FALSE(collider->Raycast(Ray({0, 0, -10}, {0, 0, 1}), nullptr, INFINITY));
        ExpectNear(collider->bounds().size(), Vector3::zero());
        // A good mesh afterwards gives the shape back.
        collider->SetSharedMesh(Square().get());
        EXPECT_EQ(HitAlongZ(), collider);
        Object::DestroyImmediate(collider->gameObject());
    }
}

TEST_F(ColliderShapeTest, ScenesNameCollidersAndTheirFields) {
    GameObject* object = harness.Create("Loaded");
    const TypeInfo* box = TypeRegistry::Find("BoxCollider");
    ASSERT_TRUE(box);
    ASSERT_TRUE(TypeRegistry::Find("MeshCollider"));
    // Goes through the registry's own functions, with the type known only by name, and the cast
    // further down proves which class was really added.
    Component* added = box->addComponent(*object);
    LoadContext context("scene.json");
    const Json fields = Json::parse(R"({"center": [1, 2, 3], "size": [4, 5, 6]})");
    FieldReader reader(fields, ReadState{context, ""});
    box->read(*added, reader);
    // Problems met while reading are collected in the context, so this check comes before the
    // values are compared.
    EXPECT_TRUE(context.ok()) << context.FirstError();
    auto* collider = dynamic_cast<BoxCollider*>(added);
    ASSERT_TRUE(collider);
    ExpectNear(collider->center(), {1, 2, 3});
    ExpectNear(collider->size(), {4, 5, 6});
}

}  // namespace
