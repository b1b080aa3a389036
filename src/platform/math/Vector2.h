/*
 * Provides a two-float value type for positions, directions and sizes, defined inline apart from
 * its text formatting. The free operators and static helpers take vectors by value and return new
 * ones, while the compound assignments write to their own object. Length work starts from
 * sqrMagnitude, which needs no square root and so stays constexpr; functions that need a root or
 * an arc cosine are not constexpr.
 */
#pragma once

// 2D vector (+X right, +Y up).

#include <iosfwd>
#include <string>

#include "platform/math/Mathf.h"

namespace Engine {

struct Vector2 {
    float x = 0.0f, y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Index 0 gives x and any other index gives y, so callers must keep to 0 and 1.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit vector, or zero() if the magnitude is below 1e-5.
    Vector2 normalized() const {
        const float m = magnitude();
        // The threshold keeps tiny lengths out of the division; a NaN length also fails the test
        // and gives zero(). For (3, 4) the length is 5 and the result (0.6, 0.8).
        return m > 1e-5f ? Vector2(x / m, y / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        // Plain float division without a zero check: s = 0 yields infinities or NaN.
        x /= s;
        y /= s;
        return *this;
    }

    static Vector2 Normalize(Vector2 v) { return v.normalized(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2 a, Vector2 b) {
        return Vector2(a.x - b.x, a.y - b.y).magnitude();
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        // Values of t outside 0 to 1 extrapolate: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 d(target.x - current.x, target.y - current.y);
        const float dist = d.magnitude();
        // Returning target itself lets repeated calls land on it exactly. The zero test matters
        // when maxDistanceDelta is negative, as it then guards the division below.
        if (dist <= maxDistanceDelta || dist == 0.0f) return target;
        // From (0, 0) to (3, 4) with a step of 2, dist is 5 and s is 0.4, giving (1.2, 1.6).
        const float s = maxDistanceDelta / dist;
        return {current.x + d.x * s, current.y + d.y * s};
    }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    /// Unsigned angle in degrees, [0, 180]; 0 if either is (near) zero.
    static float Angle(Vector2 from, Vector2 to) {
        const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the quotient of parallel vectors just past 1, where acos returns NaN,
        // hence the clamp.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    /// Signed angle in degrees, positive counter-clockwise (from +X towards +Y).
    static float SignedAngle(Vector2 from, Vector2 to) {
        const float a = Angle(from, to);
        // The sign of the 2D cross product tells the side: (1, 0) to (0, 1) gives 1 and so 90, the
        // reverse gives -90. Opposite vectors such as (1, 0) and (-1, 0) give 0 and stay at 180.
        return from.x * to.y - from.y * to.x < 0.0f ? -a : a;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float sq = v.sqrMagnitude();
        // Comparing squares saves the root for short vectors. A zero vector leaves here, so the
        // division below has a non-zero length.
        if (sq <= maxLength * maxLength) return v;
        const float s = maxLength / std::sqrt(sq);
        return {v.x * s, v.y * s};
    }
    /// Reflects `direction` off the line with unit normal `inNormal`.
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 inNormal) {
        // For direction (1, -1) and normal (0, 1) the dot product is -1 and f is 2, giving (1, 1).
        const float f = -2.0f * Dot(inNormal, direction);
        return {f * inNormal.x + direction.x, f * inNormal.y + direction.y};
    }

    /// "(1.00, 2.00)" with the given number of decimals.
    std::string ToString(int decimals = 2) const;
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator*(Vector2 v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, Vector2 v) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator/(Vector2 v, float s) {
    return {v.x / s, v.y / s};
}
/// Exact comparison; use Approximately() for tolerance.
constexpr bool operator==(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

/// Component-wise |a - b| <= eps.
constexpr bool Approximately(Vector2 a, Vector2 b, float eps = 1e-5f) {
    return Mathf::Abs(a.x - b.x) <= eps && Mathf::Abs(a.y - b.y) <= eps;
}

/// Full precision "(x, y)", for test messages and logs.
std::ostream& operator<<(std::ostream& os, Vector2 v);

}  // namespace Engine
