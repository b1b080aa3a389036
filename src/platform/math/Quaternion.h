#pragma once

// Unit quaternion rotation {x, y, z, w} (w is the scalar part). Angles in degrees.
//
// Standard (Hamilton) formulas in our left-handed space (+X right, +Y up, +Z forward):
// AngleAxis(90, up()) * forward() == right(), AngleAxis(90, right()) * forward() == down().
// Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
//
// Euler convention (fixed): Euler(x, y, z) applies roll z (about forward) first, then pitch x
// (about right), then yaw y (about up):
//     Euler(x, y, z) == AngleAxis(y, up()) * AngleAxis(x, right()) * AngleAxis(z, forward())
// so Euler(0, 90, 0) * forward() == right() and Euler(90, 0, 0) * forward() == down()
// (positive pitch looks down). eulerAngles() inverts this, each angle in [0, 360).

#include <iosfwd>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace Engine {

struct Quaternion {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    /// Default is identity (not the zero quaternion).
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Rotation of `degrees` about `axis` (normalised here; zero axis gives identity).
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// See the convention at the top of this file.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    /// Rotation whose forward() maps to `forward` and whose up() lies in the plane of forward/up.
    /// Zero forward gives identity; forward parallel to up falls back to
    /// FromToRotation(forward(), forward).
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    /// Shortest rotation taking direction `from` to direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Angle in degrees between two rotations, [0, 180].
    static float Angle(Quaternion a, Quaternion b);
    /// Spherical interpolation along the shortest path; t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalised linear interpolation along the shortest path; t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Rotates `from` towards `to` by at most maxDegreesDelta degrees.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static Quaternion Normalize(Quaternion q) { return q.normalized(); }

    /// Unit quaternion (identity if the norm is ~0).
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
    /// Euler angles (x pitch, y yaw, z roll) in degrees, each in [0, 360), such that
    /// Euler(eulerAngles()) is this rotation. At gimbal lock (pitch +-90) all of the yaw/roll
    /// goes into y and z = 0.
    Vector3 eulerAngles() const;
    /// Angle in degrees [0, 360) and unit axis of this rotation (axis right() for identity).
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    std::string ToString(int decimals = 2) const;
};

/// Hamilton product: rotation b, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
/// Rotates v by q (q assumed unit).
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u(q.x, q.y, q.z);
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}
constexpr Quaternion& operator*=(Quaternion& a, Quaternion b) {
    return a = a * b;
}

/// Same rotation, approximately: |Dot(a, b)| > 1 - 1e-6 (q and -q are equal).
constexpr bool operator==(Quaternion a, Quaternion b) {
    return Mathf::Abs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}

/// Same rotation within `degrees` (q and -q are equal).
bool Approximately(Quaternion a, Quaternion b, float degrees = 0.01f);

std::ostream& operator<<(std::ostream& os, Quaternion q);

}  // namespace Engine
