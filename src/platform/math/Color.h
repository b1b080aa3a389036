/*
 * A small value type for colours, with constants, interpolation, byte conversion and channel-wise
 * arithmetic that can mostly run at compile time. Arithmetic treats alpha like the other channels
 * and lets values leave [0, 1], so intermediate sums keep their excess; the range is enforced on
 * conversion to bytes. The compound operators change the colour in place, while the free ones
 * return a new one.
 */
#pragma once

// RGBA colour, float components nominally in [0, 1] (not clamped by the arithmetic).

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/math/Mathf.h"

namespace Engine {

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    /// Default is (0, 0, 0, 0), i.e. clear().
    constexpr Color() = default;
    // Alpha defaults to 1, so three values make an opaque colour, unlike the default constructor.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }

    // Any index other than 0, 1 or 2 reaches alpha, so callers must keep to 0 to 3 themselves.
    constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    /// Luma, 0.299 r + 0.587 g + 0.114 b.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        // A t outside [0, 1] extrapolates: from 0.2 to 0.6 with t = 1.5 gives 0.8.
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    /// t clamped to [0, 1].
    static constexpr Color Lerp(Color x, Color y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }

    /// From 8-bit channels (v / 255).
    static constexpr Color FromRGBA8(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                     std::uint8_t a = 255) {
        // Bytes survive a round trip: 128 becomes about 0.502, and ToRGBA8 rounds it back to 128.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    /// To 8-bit channels: clamped to [0, 1], then round(v * 255).
    std::array<std::uint8_t, 4> ToRGBA8() const;

    // Adding two opaque colours leaves alpha at 2 until something clamps it.
    constexpr Color& operator+=(Color o) {
        r += o.r;
        g += o.g;
        b += o.b;
        a += o.a;
        return *this;
    }
    constexpr Color& operator-=(Color o) {
        r -= o.r;
        g -= o.g;
        b -= o.b;
        a -= o.a;
        return *this;
    }
    constexpr Color& operator*=(Color o) {
        r *= o.r;
        g *= o.g;
        b *= o.b;
        a *= o.a;
        return *this;
    }
    constexpr Color& operator*=(float s) {
        r *= s;
        g *= s;
        b *= s;
        a *= s;
        return *this;
    }

    /// "RGBA(1.000, 0.500, 0.000, 1.000)".
    std::string ToString(int decimals = 3) const;
};

constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
// The difference of two opaque colours has alpha 0.
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
/// Component-wise product (tinting).
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
/// Scales all four channels, alpha included.
constexpr Color operator*(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, Color c) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
// Zero is not checked for: dividing by it makes channels infinite or NaN.
constexpr Color operator/(Color c, float s) {
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}
/// Exact comparison; use Approximately() for tolerance.
constexpr bool operator==(Color x, Color y) {
    // A NaN channel makes a colour unequal even to itself.
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

/// Channel-wise |x - y| <= eps.
constexpr bool Approximately(Color x, Color y, float eps = 1e-5f) {
    // The default eps is far below one byte step (1/255, about 0.004), so neighbouring 8-bit
    // levels still compare as different. A NaN channel fails the test.
    return Mathf::Abs(x.r - y.r) <= eps && Mathf::Abs(x.g - y.g) <= eps &&
           Mathf::Abs(x.b - y.b) <= eps && Mathf::Abs(x.a - y.a) <= eps;
}

std::ostream& operator<<(std::ostream& os, Color c);

}  // namespace Engine
