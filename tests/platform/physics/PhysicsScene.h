/*
 * Gives each test a fresh harness with a new scene, and turns placing a collider and casting a ray
 * at it into single calls. Colliders are created through Box or MeshAt, and HitAlongZ then asks
 * the whole scene what is in front. GoogleTest builds a new fixture object for every test, so
 * nothing carries over.
 */
#pragma once
// A headless runtime with helpers to place colliders for ray-cast tests.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/testing/Harness.h"

namespace PhysicsScene {

using namespace Engine;

// Compares each axis on its own but prints both whole vectors, so one failing axis still shows the
// full picture.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

// A square of side 2 in the local XY plane, centred on the origin.
inline std::unique_ptr<Mesh> Square() {
    auto mesh = std::make_unique<Mesh>();
    mesh->SetName("Square");
    mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    return mesh;
}

class World : public ::testing::Test {
protected:
    // The harness member is fully built before this body runs.
    World() { harness.NewScene(); }

    BoxCollider* Box(const char* name, Vector3 position, int layer = 0) {
        GameObject* object = harness.Create(name);
        object->transform()->SetPosition(position);
        object->SetLayer(layer);
        return object->AddComponent<BoxCollider>();
    }

    MeshCollider* MeshAt(const char* name, Mesh* mesh, Vector3 position) {
        GameObject* object = harness.Create(name);
        object->transform()->SetPosition(position);
        auto* collider = object->AddComponent<MeshCollider>();
        collider->SetSharedMesh(mesh);
        return collider;
    }

    // What a ray from (x, y, -10) along +Z hits first, or null.
    Collider* HitAlongZ(float x = 0, float y = 0, RaycastHit* out = nullptr) {
        RaycastHit hit;
        // Starting at z = -10 makes the hit distance the surface's z plus 10. The out parameter is
        // written only on a hit.
        if (!Physics::Raycast(Ray({x, y, -10}, Vector3::forward()), &hit)) return nullptr;
        if (out) *out = hit;
        return hit.collider;
    }

    Testing::Harness harness;
};

}  // namespace PhysicsScene
