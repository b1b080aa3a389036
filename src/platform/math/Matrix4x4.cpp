/*
 * Builds transform and projection matrices, multiplies them and formats them as text. Elements are
 * reached either through the flat column-major array or through (row, col), so m[12] and r(0, 3)
 * are the same element. TRS extends the result of Rotate, and MultiplyPoint divides by the w that
 * a Perspective bottom row produces. Inverse and determinant are computed by GLM after conversion.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "platform/math/GlmConvert.h"

namespace Engine {

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r = identity();
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
    return r;
}

// Expects a unit q, since nothing is normalised here. For 90 degrees about up, y = w = 0.7071, so
// r(0, 2) = 1 and forward lands on right.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r = identity();
    r(0, 0) = 1 - 2 * (y * y + z * z), r(0, 1) = 2 * (x * y - z * w), r(0, 2) = 2 * (x * z + y * w);
    r(1, 0) = 2 * (x * y + z * w), r(1, 1) = 1 - 2 * (x * x + z * z), r(1, 2) = 2 * (y * z - x * w);
    r(2, 0) = 2 * (x * z - y * w), r(2, 1) = 2 * (y * z + x * w), r(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r = identity();
    r.m[0] = s.x, r.m[5] = s.y, r.m[10] = s.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale) {
    Matrix4x4 r = Rotate(rot);
    // Scaling the rotation's columns equals multiplying by Scale on the right, without full matrix
    // products.
    for (int i = 0; i < 3; ++i) {
        r.m[0 + i] *= scale.x;
        r.m[4 + i] *= scale.y;
        r.m[8 + i] *= scale.z;
    }
    r.m[12] = pos.x, r.m[13] = pos.y, r.m[14] = pos.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // zNear and zFar must differ. With near 1 and far 3 these two entries are 2 and -3: z = 1
    // gives -1 / 1 = -1, z = 3 gives 3 / 3 = 1.
    r(2, 2) = (zFar + zNear) / (zFar - zNear);
    r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    r(3, 2) = 1.0f;  // w_clip = +z_view
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    Matrix4x4 r = identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    // The offsets centre the box: for left 0 and right 10, x scales by 0.2 and shifts by -1,
    // giving -1 to 1.
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 v = *this * Vector4(p, 1.0f);
    // With w = 0 there is no finite point to divide out, so xyz is returned undivided.
    if (v.w == 0.0f) return v.xyz();
    return {v.x / v.w, v.y / v.w, v.z / v.w};
}

Matrix4x4 Matrix4x4::inverse() const {
    return fromGlm(glm::inverse(toGlm(*this)));
}

float Matrix4x4::determinant() const {
    return glm::determinant(toGlm(*this));
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k)
                s += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

std::string Matrix4x4::ToString(int decimals) const {
    std::string out;
    char buf[512];
    for (int row = 0; row < 4; ++row) {
        // A newline follows the last row too, whereas operator<< puts newlines only between rows.
        std::snprintf(buf, sizeof buf, "%.*f\t%.*f\t%.*f\t%.*f\n", decimals, (*this)(row, 0),
                      decimals, (*this)(row, 1), decimals, (*this)(row, 2), decimals,
                      (*this)(row, 3));
        out += buf;
    }
    return out;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& mat) {
    for (int row = 0; row < 4; ++row)
        os << (row ? "\n[" : "[") << mat(row, 0) << ", " << mat(row, 1) << ", " << mat(row, 2)
           << ", " << mat(row, 3) << ']';
    return os;
}

}  // namespace Engine
