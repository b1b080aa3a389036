#pragma once

// 4x4 float matrix, column-major: m[col * 4 + row]. The array can be passed to
// glUniformMatrix4fv(loc, 1, GL_FALSE, mat.m) without transposing. Vectors are columns:
// p' = M * p, so (A * B) * p == A * (B * p) (B is applied first).
//
// Projections map OUR left-handed view space (camera at the origin looking along +Z, +Y up,
// +X right) to OpenGL clip space: after the perspective divide NDC x, y, z are in [-1, 1], with
// the near plane at z = -1 and the far plane at z = +1; +X stays right (positive NDC x) and +Y
// up (no mirroring). A view matrix is TRS(cameraPosition, cameraRotation,
// Vector3::one()).inverse().

#include <iosfwd>
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace Engine {

struct Matrix4x4 {
    /// Column-major. Default-constructed matrices are all zero (use identity()).
    float m[16] = {};

    constexpr Matrix4x4() = default;
    /// From four columns.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w,
            c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static constexpr Matrix4x4 identity() {
        return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    }
    static constexpr Matrix4x4 zero() { return {}; }

    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    /// Translate(pos) * Rotate(rot) * Scale(scale): scale first, then rotate, then translate.
    static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);
    /// Left-handed view (+Z ahead) to GL clip space; see the top of this file. fovY in degrees.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    /// Left-handed view (+Z ahead) to GL clip space: [left, right] x [bottom, top] x [near, far]
    /// maps to [-1, 1]^3 with near -> -1.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);

    /// Element at (row, col).
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

    constexpr Vector4 GetColumn(int i) const {
        return {m[i * 4 + 0], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]};
    }
    constexpr Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
    constexpr void SetColumn(int i, Vector4 c) {
        m[i * 4 + 0] = c.x, m[i * 4 + 1] = c.y, m[i * 4 + 2] = c.z, m[i * 4 + 3] = c.w;
    }
    constexpr void SetRow(int i, Vector4 r) {
        m[i] = r.x, m[4 + i] = r.y, m[8 + i] = r.z, m[12 + i] = r.w;
    }
    /// Translation part (column 3).
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    /// Full transform of a point, with the perspective divide by w (when w != 0).
    Vector3 MultiplyPoint(Vector3 p) const;
    /// Affine transform of a point (ignores the bottom row; faster).
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    /// Transforms a direction (no translation).
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    /// Inverse (via GLM); a singular matrix gives non-finite values.
    Matrix4x4 inverse() const;
    constexpr Matrix4x4 transpose() const {
        Matrix4x4 t;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                t.m[r * 4 + c] = m[c * 4 + r];
        return t;
    }
    float determinant() const;

    std::string ToString(int decimals = 5) const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
constexpr Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}
/// Exact comparison.
constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}
/// Element-wise |a - b| <= eps.
constexpr bool Approximately(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-5f) {
    for (int i = 0; i < 16; ++i)
        if (Mathf::Abs(a.m[i] - b.m[i]) > eps) return false;
    return true;
}

/// Rows on separate lines.
std::ostream& operator<<(std::ostream& os, const Matrix4x4& mat);

}  // namespace Engine
