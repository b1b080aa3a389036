// A surface's colour layers baked into its part's mask: regions land where the layer function
// put them, with edges placed finer than the mask's texels and far finer than the triangles.
#include <gtest/gtest.h>

#include <cmath>

#include "PartMesh.h"
#include "Surfaces.h"

using namespace CharacterGen;

namespace {

// A flat 1 m by 0.5 m sheet on two by two quads: a dot of radius 6 cm on layer 2 centred at
// (0.25, 0.25) and a band of layer 1 from x = 0.6 to 0.7; a small solid patch on layer 3 beside.
struct Sheet {
    PartMesh mesh;
    Sheet() {
        auto plane = [](float u, float v) { return glm::vec3(u, 0.5f * v, 0); };
        AddGrid(
            mesh, 2, 2, plane,
            [](const SurfacePoint& s) {
                const float dx = s.p.x - 0.25f, dy = s.p.y - 0.25f;
                if (dx * dx + dy * dy < 0.06f * 0.06f) return 2;
                return s.p.x > 0.6f && s.p.x < 0.7f ? 1 : 0;
            },
            0);
        AddGrid(
            mesh, 1, 1, [](float u, float v) { return glm::vec3(2 + 0.1f * u, 0.1f * v, 0); },
            Solid(3), 0);
        BakeLayerMask(mesh);
    }
    // The mask coordinates of the vertex at p.
    glm::vec2 UvOfVertex(glm::vec3 p) const {
        for (size_t v = 0; v < mesh.positions.size(); ++v)
            if (glm::length(mesh.positions[v] - p) < 1e-6f) return mesh.uvs[v];
        ADD_FAILURE() << "no vertex at " << p.x << ", " << p.y;
        return glm::vec2(0.0f);
    }
    // The mask coordinates of a point of the sheet; they are affine in (x, y) over it.
    glm::vec2 Uv(float x, float y) const {
        const glm::vec2 origin = UvOfVertex({0, 0, 0}), across = UvOfVertex({1, 0, 0}) - origin,
                        down = UvOfVertex({0, 0.5f, 0}) - origin;
        return origin + across * x + down * (y / 0.5f);
    }
};

TEST(LayerMask, RegionsSitWhereTheLayerFunctionPutThem) {
    const Sheet sheet;
    EXPECT_EQ(sheet.mesh.LayerCount(), 4);
    EXPECT_LE(std::max(sheet.mesh.mask.width, sheet.mesh.mask.height), kMaxMaskSide);
    const struct {
        float x, y;
        int layer;
    } cases[] = {{0.25f, 0.25f, 2}, {0.29f, 0.25f, 2}, {0.25f, 0.2f, 2},  {0.25f, 0.1f, 0},
                 {0.4f, 0.25f, 0},  {0.65f, 0.05f, 1}, {0.65f, 0.45f, 1}, {0.58f, 0.3f, 0},
                 {0.72f, 0.3f, 0},  {0.9f, 0.45f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(sheet.mesh.mask.LayerAt(sheet.Uv(c.x, c.y)), c.layer) << c.x << ", " << c.y;
    // The solid patch reads its layer everywhere between its corners.
    const glm::vec2 corner = sheet.UvOfVertex({2, 0, 0}),
                    opposite = sheet.UvOfVertex({2.1f, 0.1f, 0});
    for (float w : {0.0f, 0.5f, 1.0f})
        EXPECT_EQ(sheet.mesh.mask.LayerAt(glm::mix(corner, opposite, w)), 3) << w;
}

// Walking out from the dot's centre and across the band, the layer changes within a millimetre of
// the true edge: a texel here is about 3 mm, a triangle half a metre.
TEST(LayerMask, EdgesAreFinerThanTexels) {
    const Sheet sheet;
    auto firstChange = [&](glm::vec2 from, glm::vec2 dir, float reach) {
        const int start = sheet.mesh.mask.LayerAt(sheet.Uv(from.x, from.y));
        for (float t = 0; t < reach; t += 0.0001f) {
            const glm::vec2 p = from + dir * t;
            if (sheet.mesh.mask.LayerAt(sheet.Uv(p.x, p.y)) != start) return t;
        }
        return -1.0f;
    };
    const glm::vec2 centre(0.25f, 0.25f);
    for (float angle = 0; angle < 6.28f; angle += 0.5f)
        EXPECT_NEAR(firstChange(centre, {std::cos(angle), std::sin(angle)}, 0.1f), 0.06f, 0.001f)
            << "at angle " << angle;
    EXPECT_NEAR(firstChange({0.5f, 0.3f}, {1, 0}, 0.2f), 0.1f, 0.001f) << "into the band";
    EXPECT_NEAR(firstChange({0.65f, 0.3f}, {1, 0}, 0.2f), 0.05f, 0.001f) << "out of it";
}

}  // namespace
