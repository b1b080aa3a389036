/*
 * Pins down the matrix conventions the rest of the maths relies on: column-major storage, points
 * multiplied on the right, a left-handed view looking along +Z, and clip depth from -1 to 1. Each
 * builder is checked by what it does to known points, and several also against the matching glm
 * function through `toGlm` and `fromGlm`. The last test chains a camera transform, its inverse and
 * a projection, so a wrong sign or order in any of them shows up there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>

#include "TestHelpers.h"
#include "platform/math/GlmConvert.h"
#include "platform/math/Matrix4x4.h"

namespace Engine {
namespace {

using testing::Near;

// The flat index is column * 4 + row, which puts the translation at 12 to 14, while the call
// operator takes the row first: t(0, 3) is m[12].
TEST(Matrix4x4, LayoutIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t(2, 3), 3.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 1));
    EXPECT_EQ(t.transpose()(3, 0), 1.0f);
    EXPECT_TRUE(Near(t.MultiplyPoint({1, 1, 1}), {2, 3, 4}));
    // A vector is a direction, so the translation that moves the point above leaves it alone.
    EXPECT_TRUE(Near(t.MultiplyVector({1, 1, 1}), {1, 1, 1}));
    EXPECT_EQ(fromGlm(glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3))), t);
}

TEST(Matrix4x4, RotateMatchesQuaternion) {
    // A single-axis turn, a mixed one and one about a slanted axis: mistakes in sign or axis order
    // can cancel out in the first alone.
    const Quaternion qs[] = {Quaternion::Euler(0, 90, 0), Quaternion::Euler(30, -40, 170),
                             Quaternion::AngleAxis(33, {1, 2, 3})};
    const Vector3 v(0.3f, -2, 5);
    for (Quaternion q : qs) {
        EXPECT_TRUE(Near(Matrix4x4::Rotate(q).MultiplyVector(v), q * v));
        EXPECT_TRUE(Near(fromGlm(glm::mat4_cast(toGlm(q))).MultiplyVector(v), q * v));
    }
}

// The last case mirrors x with a scale of -1, so the inverse is also tried on a matrix that flips
// handedness.
TEST(Matrix4x4, TrsInverseRoundTrip) {
    struct Case {
        Vector3 pos, euler, scale;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
        {{-5, 0.5f, 10}, {30, 45, 60}, {2, 3, 4}},
        {{100, -50, 7}, {-80, 200, 10}, {0.5f, 0.5f, 0.25f}},
        {{0, 1, 0}, {10, 0, 0}, {-1, 1, 1}},
    };
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 3}};
    for (const auto& c : cases) {
        const Quaternion rot = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS(c.pos, rot, c.scale);
        const Matrix4x4 inv = m.inverse();
        EXPECT_TRUE(Approximately(m * inv, Matrix4x4::identity(), 1e-4f)) << m * inv;
        // The product applies right to left: scale, then rotation, then translation. Another order
        // would scale or turn the offset as well.
        EXPECT_TRUE(Approximately(
            m, Matrix4x4::Translate(c.pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(c.scale)));
        for (Vector3 p : points) {
            const Vector3 world = m.MultiplyPoint3x4(p);
            // The expected point is built without any matrix, from the quaternion and the scale
            // alone.
            EXPECT_TRUE(Near(world, c.pos + rot * Vector3::Scale(c.scale, p), 1e-3f));
            // For a matrix without perspective w stays 1, so the full multiply must agree with the
            // 3x4 one.
            EXPECT_TRUE(Near(m.MultiplyPoint(p), world, 1e-3f));
            EXPECT_TRUE(Near(inv.MultiplyPoint3x4(world), p, 1e-3f));
        }
    }
}

TEST(Matrix4x4, PerspectiveMapsLeftHandedViewToGlClipSpace) {
    const float fov = 60, aspect = 16.0f / 9.0f, n = 0.1f, f = 100;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, n, f);
    // The field of view is vertical, so half of it, 30 degrees, gives the top edge: at depth 5 it
    // lies at 5 * 0.577, about 2.89. The horizontal edge is that times the aspect.
    const float t = std::tan(30.0f * Mathf::Deg2Rad);
    struct Case {
        const char* name;
        Vector3 view, ndc;
    };
    const Case cases[] = {
        {"near centre", {0, 0, n}, {0, 0, -1}},
        {"far centre", {0, 0, f}, {0, 0, 1}},
        {"top edge", {0, t * 5, 5}, {0, 1, 0}},
        {"right edge", {t * aspect * 5, 0, 5}, {1, 0, 0}},
        {"bottom-left edge", {-t * aspect * 2, -t * 2, 2}, {-1, -1, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 ndc = p.MultiplyPoint(c.view);
        EXPECT_NEAR(ndc.x, c.ndc.x, 1e-4f) << c.name;
        EXPECT_NEAR(ndc.y, c.ndc.y, 1e-4f) << c.name;
        // In the edge cases the 0 for z means "not checked". The real depth there isn't 0; at view
        // depth 5 it is about 0.96.
        if (c.ndc.z != 0) {
            EXPECT_NEAR(ndc.z, c.ndc.z, 1e-4f) << c.name;
        }
    }
    EXPECT_GT(p.MultiplyPoint({1, 0, 5}).x, 0.0f) << "+X must stay right (no mirror)";
    EXPECT_GT(p.MultiplyPoint({0, 1, 5}).y, 0.0f) << "+Y must stay up";
    EXPECT_LT(p.MultiplyPoint({0, 0, 5}).z, p.MultiplyPoint({0, 0, 50}).z) << "depth increases";
    EXPECT_TRUE(Approximately(p, fromGlm(glm::perspectiveLH_NO(glm::radians(fov), aspect, n, f))));
}

// The box corners must land on the cube corners. Unlike in the perspective case depth is linear,
// so the middle of 0.5 and 10, which is 5.25, maps to 0.
TEST(Matrix4x4, OrthoMapsBoxToNdcCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10);
    EXPECT_TRUE(Near(o.MultiplyPoint({2, 1, 0.5f}), {1, 1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({-2, -1, 10}), {-1, -1, 1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, 5.25f}), {0, 0, 0}));
    EXPECT_TRUE(Approximately(o, fromGlm(glm::orthoLH_NO(-2.0f, 2.0f, -1.0f, 1.0f, 0.5f, 10.0f))));
}

TEST(Matrix4x4, ViewProjectionWithCameraTransform) {
    const float n = 0.3f;
    const Matrix4x4 proj = Matrix4x4::Perspective(60, 1.5f, n, 1000);
    struct Case {
        const char* name;
        Vector3 camPos, camEuler;
    };
    const Case cases[] = {
        {"default camera", {0, 0, 0}, {0, 0, 0}},
        {"moved back", {0, 0, -10}, {0, 0, 0}},
        {"yawed right", {3, 1, 2}, {0, 90, 0}},
        {"pitched and rolled", {-4, 5, 6}, {30, -120, 15}},
    };
    for (const auto& c : cases) {
        const Quaternion rot = Quaternion::Euler(c.camEuler);
        // The view matrix is the inverse of the camera's own transform. Unit scale keeps
        // distances, which the near plane check below depends on.
        const Matrix4x4 view = Matrix4x4::TRS(c.camPos, rot, Vector3::one()).inverse();
        // The view has to stand on the right, so that points reach camera space before they are
        // projected.
        const Matrix4x4 vp = proj * view;
        // Offsets along the camera's own axes make the same expectations valid for every position
        // and rotation in the table.
        const Vector3 fwd = rot * Vector3::forward(), right = rot * Vector3::right(),
                      up = rot * Vector3::up();
        // A point on the near plane straight ahead must land in the centre of the screen at the
        // smallest depth.
        const Vector3 atNear = vp.MultiplyPoint(c.camPos + fwd * n);
        EXPECT_TRUE(Near(atNear, {0, 0, -1}, 1e-3f)) << c.name;
        const Vector3 ahead = c.camPos + fwd * 10;
        EXPECT_GT(vp.MultiplyPoint(ahead + right).x, 0.0f) << c.name << ": camera right -> +x";
        // A step to the camera's right must not move the point up or down, which would show a
        // wrongly applied roll.
        EXPECT_NEAR(vp.MultiplyPoint(ahead + right).y, 0.0f, 1e-4f) << c.name;
        EXPECT_GT(vp.MultiplyPoint(ahead + up).y, 0.0f) << c.name << ": camera up -> +y";
    }
}

}  // namespace
}  // namespace Engine
