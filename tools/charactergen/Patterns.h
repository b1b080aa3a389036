#pragma once
// Region tests for colour layers: dots and stars a child recognises.
#include <cmath>

#include "Surfaces.h"

namespace CharacterGen {

inline constexpr float kPi = 3.14159265358979f;

// Dots on a lathed surface, spaced evenly in arc length around and along.
// Staggered dots on a plane of (around, along) arc lengths.
inline bool DotGrid(float around, float along, float spacing, float dotRadius) {
    int ring = static_cast<int>(std::floor(along / spacing));
    float shift = (ring % 2) ? spacing * 0.5f : 0.0f;
    float fx = std::fmod(around + shift + 100 * spacing, spacing) - spacing / 2;
    float fy = along - (static_cast<float>(ring) + 0.5f) * spacing;
    return fx * fx + fy * fy < dotRadius * dotRadius;
}

inline bool Dot(const SurfacePoint& s, float radius, float spacing, float dotRadius) {
    float around = s.u * 2 * kPi * radius, along = s.p.y;
    int ring = static_cast<int>(std::floor(along / spacing));
    float shift = (ring % 2) ? spacing * 0.5f : 0.0f;
    float fx = std::fmod(around + shift + 100 * spacing, spacing) - spacing / 2;
    float fy = along - (ring + 0.5f) * spacing;
    return fx * fx + fy * fy < dotRadius * dotRadius;
}

// Five-pointed star test in a plane.
inline bool Star(float x, float y, float size) {
    float r = std::sqrt(x * x + y * y) / size;
    float sector = 2 * kPi / 5;
    float t = std::fmod(std::atan2(x, y) + 2 * kPi, sector) / sector;
    float tip = std::abs(t - 0.5f) * 2;  // 1 at a point, 0 between two
    return r < 0.42f + 0.58f * tip * tip;
}

}  // namespace CharacterGen
