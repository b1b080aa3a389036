/*
 * Checks rectangles, rays and boxes against values worked out by hand. Two conventions differ and
 * matter to callers: a Rect leaves out its far edges, while a Bounds includes its faces. Rays
 * carry a unit direction, so the distances IntersectRay gives are true lengths. Results that pass
 * through normalising or a matrix are compared with a tolerance, plain sums exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestHelpers.h"
#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"

namespace Engine {
namespace {

using testing::Near;

// The lower edges belong to the rectangle and the upper ones don't, so a point on the border of
// two adjoining rectangles lies in just one of them.
TEST(Rect, ContainsIsHalfOpen) {
    const Rect r(0, 0, 10, 5);
    struct Case {
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0}, true},      {{5, 2.5f}, true}, {{9.999f, 4.999f}, true}, {{10, 0}, false},
        {{0, 5}, false},     {{10, 5}, false},  {{-0.001f, 1}, false},    {{1, -0.001f}, false},
        {{0, 4.999f}, true}, {{11, 2}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;
    // Negative size is normalised by the min/max accessors.
    const Rect flipped(10, 5, -10, -5);
    // Starting at (10, 5) with size (-10, -5), it covers x from 0 to 10 and y from 0 to 5.
    EXPECT_TRUE(flipped.Contains({5, 1}));
    EXPECT_EQ(flipped.xMin(), 0.0f);
    EXPECT_EQ(flipped.yMax(), 5.0f);
}

TEST(Rect, AccessorsAndOverlaps) {
    // The arguments are two corners, not a size: the width is 5 - 1 = 4, the height 8 - 2 = 6, and
    // the centre (1 + 2, 2 + 3).
    const Rect r = Rect::MinMaxRect(1, 2, 5, 8);
    EXPECT_EQ(r, Rect(1, 2, 4, 6));
    EXPECT_EQ(r.center(), Vector2(3, 5));
    EXPECT_EQ(r.size(), Vector2(4, 6));
    EXPECT_EQ(r.position(), Vector2(1, 2));
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMin(), 2.0f);
    EXPECT_TRUE(r.Overlaps(Rect(4, 7, 10, 10)));
    // The other rectangle starts at x = 5, this one's xMax, so they share no area.
    EXPECT_FALSE(r.Overlaps(Rect(5, 2, 1, 1))) << "touching edges";
    EXPECT_FALSE(r.Overlaps(Rect(-3, 0, 1, 1)));
    EXPECT_TRUE(r.Overlaps(Rect(2, 3, 1, 1))) << "contained";
}

TEST(Ray, NormalisesDirection) {
    const Ray ray({1, 2, 3}, {0, 0, 5});
    EXPECT_EQ(ray.direction, Vector3::forward());
    // Two units along the unit direction take z from 3 to 5; with the raw direction it would be
    // 13.
    EXPECT_TRUE(Near(ray.GetPoint(2), {1, 2, 5}));
}

TEST(Bounds, IntersectRay) {
    const Bounds box(Vector3::zero(), {2, 2, 2});  // [-1, 1]^3
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float distance;
    };
    // Each axis covers 4 units, so the path is sqrt(3 * 16), about 6.93.
    const float diag = std::sqrt(3.0f) * 4.0f;  // from (-5,-5,-5) to the corner (-1,-1,-1)
    // A ray running within a face still hits, and one starting inside hits at distance 0. Several
    // rays have zero components, where a division by the direction needs care.
    const Case cases[] = {
        {"straight hit", Ray({0, 0, -5}, Vector3::forward()), true, 4},
        {"pointing away", Ray({0, 0, -5}, Vector3::back()), false, 0},
        {"passes above", Ray({0, 3, -5}, Vector3::forward()), false, 0},
        {"parallel outside", Ray({5, 0, -5}, Vector3::forward()), false, 0},
        {"grazes face", Ray({0, 1, -5}, Vector3::forward()), true, 4},
        {"inside", Ray({0.5f, 0, 0}, Vector3::right()), true, 0},
        {"box behind", Ray({0, 0, 5}, Vector3::forward()), false, 0},
        {"diagonal", Ray({-5, -5, -5}, {1, 1, 1}), true, diag},
        {"from +x", Ray({10, 0.5f, 0.5f}, Vector3::left()), true, 9},
        {"oblique miss", Ray({-5, 0, -5}, {1, 0, -0.1f}), false, 0},
    };
    for (const auto& c : cases) {
        // No expected distance is negative, so -1 would show a hit that never wrote its result.
        // After a miss the value isn't checked.
        float d = -1;
        EXPECT_EQ(box.IntersectRay(c.ray, &d), c.hit) << c.name;
        if (c.hit) {
            EXPECT_NEAR(d, c.distance, 1e-4f) << c.name;
        }
    }
    EXPECT_TRUE(box.IntersectRay(Ray({0, 0, -5}, Vector3::forward())));  // null distance
}

TEST(Bounds, MinMaxEncapsulateContains) {
    // The second argument is the full size, stored as half: extents (1, 2, 3) around (1, 1, 1)
    // reach from (0, -1, -2) to (2, 3, 4).
    Bounds b(Vector3(1, 1, 1), Vector3(2, 4, 6));
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.size(), Vector3(2, 4, 6));
    EXPECT_EQ(b.min(), Vector3(0, -1, -2));
    EXPECT_EQ(b.max(), Vector3(2, 3, 4));
    EXPECT_TRUE(b.Contains({2, 3, 4})) << "faces inclusive";
    EXPECT_FALSE(b.Contains({2.01f, 0, 0}));
    b.Encapsulate(Vector3(5, 0, 0));
    EXPECT_EQ(b.max(), Vector3(5, 3, 4));
    EXPECT_EQ(b.min(), Vector3(0, -1, -2));
    // The added box spans (-1, -11, -1) to (1, -9, 1). It lowers the minimum in x and y, but z
    // stays at -2, which was already lower.
    b.Encapsulate(Bounds(Vector3(0, -10, 0), Vector3(2, 2, 2)));
    EXPECT_EQ(b.min(), Vector3(-1, -11, -2));
    b.SetMinMax({0, 0, 0}, {1, 2, 3});
    EXPECT_EQ(b.center, Vector3(0.5f, 1, 1.5f));
    EXPECT_EQ(b, Bounds::FromMinMax({0, 0, 0}, {1, 2, 3}));
}

// The result is again an axis-aligned box that encloses the transformed one, so turning a cube
// makes it wider.
TEST(Bounds, Transformed) {
    const Bounds unit(Vector3::zero(), Vector3::one());
    const Bounds moved = unit.Transformed(Matrix4x4::Translate({1, 2, 3}));
    EXPECT_TRUE(Near(moved.center, {1, 2, 3}));
    EXPECT_TRUE(Near(moved.extents, {0.5f, 0.5f, 0.5f}));
    const Bounds rotated = unit.Transformed(Matrix4x4::Rotate(Quaternion::Euler(0, 45, 0)));
    // At 45 degrees the half-width is 0.5 * cos 45 + 0.5 * sin 45, about 0.707.
    const float h = std::sqrt(2.0f) / 2.0f;
    EXPECT_TRUE(Near(rotated.extents, {h, 0.5f, h}));
    // The box spans x from 0 to 2. Scaling by -2 gives 0 and -4, and the ends must swap so that
    // min stays below max.
    const Bounds scaled =
        Bounds(Vector3(1, 0, 0), Vector3(2, 2, 2))
            .Transformed(Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {-2, 1, 3}));
    EXPECT_TRUE(Near(scaled.min(), {-4, -1, -3}));
    EXPECT_TRUE(Near(scaled.max(), {0, 1, 3}));
}

}  // namespace
}  // namespace Engine
