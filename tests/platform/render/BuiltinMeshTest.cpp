#include <gtest/gtest.h>

#include "platform/core/Resources.h"
#include "platform/render/MeshRenderer.h"
#include "platform/testing/Harness.h"

using namespace Engine;

// The built-in shapes load by asset path, whole, centred, a unit across, their normals of unit
// length and pointing away from the centre (the spheres' vertices all on the surface).
TEST(BuiltinMesh, EachShapeIsWholeAndAUnitAcross) {
    Testing::Harness h;
    struct Case {
        const char* path;
        Vector3 size;
        bool sphere;
        size_t maxVertices;
    };
    const Case cases[] = {
        {"Builtin/Sphere", {1, 1, 1}, true, 2000}, {"Builtin/SmallSphere", {1, 1, 1}, true, 250},
        {"Builtin/Cube", {1, 1, 1}, false, 24},    {"Builtin/Plane", {10, 0, 10}, false, 4},
        {"Builtin/Disc", {1, 0, 1}, false, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Mesh* mesh = Resources::Load<Mesh>(c.path);
        ASSERT_NE(mesh, nullptr);
        std::string error;
        EXPECT_TRUE(mesh->Validate(&error)) << error;
        EXPECT_LE(mesh->vertices.size(), c.maxVertices);
        EXPECT_NEAR(Vector3::Distance(mesh->bounds().center, Vector3()), 0, 1e-5f);
        EXPECT_NEAR(Vector3::Distance(mesh->bounds().size(), c.size), 0, 1e-3f);
        ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
        for (size_t i = 0; i < mesh->vertices.size(); ++i) {
            EXPECT_NEAR(mesh->normals[i].magnitude(), 1, 1e-4f);
            if (c.sphere) {
                EXPECT_NEAR(mesh->vertices[i].magnitude(), 0.5f, 1e-4f);
                EXPECT_GT(Vector3::Dot(mesh->normals[i], mesh->vertices[i]), 0.49f);
            }
        }
    }
}
