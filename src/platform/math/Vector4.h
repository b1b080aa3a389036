/*
 * Provides a four-float value type, defined inline apart from its text formatting. Arithmetic,
 * lengths and interpolation treat w just like x, y and z, so nothing here divides by w or keeps it
 * at 0 or 1. Code that stores points or directions must therefore watch what an operation does to
 * w. Static helpers return new values, while the compound assignments and the in-place normalise
 * change their object.
 */
#pragma once

// 4D vector (homogeneous points, matrix columns).

#include <iosfwd>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace Engine {

struct Vector4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    /// From a Vector3 plus w (use w = 1 for points, 0 for directions).
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    /// (x, y, z), dropping w (no perspective divide).
    constexpr Vector3 xyz() const { return {x, y, z}; }

    // Indices 0, 1 and 2 give x, y and z; any other index gives w, so callers must stay within 0
    // to 3.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    // Includes w, so the point (0, 0, 0, 1) has length 1, not 0.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit vector, or zero() if the magnitude is below 1e-5.
    Vector4 normalized() const {
        const float m = magnitude();
        // Divides w along with the rest: (0, 3, 0, 4) has length 5 and becomes (0, 0.6, 0, 0.8).
        // This is not the perspective divide.
        return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4& operator+=(Vector4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vector4& operator/=(float s) {
        // No zero check: s = 0 yields infinities or NaN.
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    static Vector4 Normalize(Vector4 v) { return v.normalized(); }
    static constexpr float Dot(Vector4 a, Vector4 b) {
        // With b.w = 1 the whole of a.w is added, with b.w = 0 it drops out.
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static float Distance(Vector4 a, Vector4 b) {
        // For two points with the same w the w term cancels and this is the plain 3D distance.
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
    }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        // Two points with w = 1 give w = 1 for any t, while a point and a direction give a w in
        // between, such as 0.5 at t = 0.5.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        const Vector4 d(target.x - current.x, target.y - current.y, target.z - current.z,
                        target.w - current.w);
        const float dist = d.magnitude();
        // Within reach the exact target is returned, so no rounding error remains at the end. The
        // zero test protects the division when maxDistanceDelta is negative.
        if (dist <= maxDistanceDelta || dist == 0.0f) return target;
        const float s = maxDistanceDelta / dist;
        return {current.x + d.x * s, current.y + d.y * s, current.z + d.z * s, current.w + d.w * s};
    }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z),
                Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z),
                Mathf::Max(a.w, b.w)};
    }

    /// "(1.00, 2.00, 3.00, 4.00)" with the given number of decimals.
    std::string ToString(int decimals = 2) const;
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    // Adding a direction (w = 0) to a point (w = 1) keeps w = 1, but adding two points gives w =
    // 2.
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    // The difference of two points with w = 1 has w = 0, which makes it a direction.
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator*(Vector4 v, float s) {
    // Scales w too, so a point with w = 1 times 2 ends with w = 2.
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator*(float s, Vector4 v) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator/(Vector4 v, float s) {
    return {v.x / s, v.y / s, v.z / s, v.w / s};
}
/// Exact comparison; use Approximately() for tolerance.
constexpr bool operator==(Vector4 a, Vector4 b) {
    // Float rules apply: 0 equals -0, and a vector holding NaN does not equal itself.
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

/// Component-wise |a - b| <= eps.
constexpr bool Approximately(Vector4 a, Vector4 b, float eps = 1e-5f) {
    return Mathf::Abs(a.x - b.x) <= eps && Mathf::Abs(a.y - b.y) <= eps &&
           Mathf::Abs(a.z - b.z) <= eps && Mathf::Abs(a.w - b.w) <= eps;
}

/// Full precision "(x, y, z, w)", for test messages and logs.
std::ostream& operator<<(std::ostream& os, Vector4 v);

}  // namespace Engine
