#pragma once

#include <iosfwd>

#include "platform/math/Vector3.h"

namespace Engine {

/// Half-line origin + t * direction, t >= 0. The constructor normalises direction.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_)
        : origin(origin_), direction(direction_.normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

std::ostream& operator<<(std::ostream& os, const Ray& r);

}  // namespace Engine
