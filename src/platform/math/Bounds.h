#pragma once

// Axis-aligned bounding box stored as center + extents (half size).

#include <iosfwd>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace Engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  ///< half of size()

    constexpr Bounds() = default;
    /// NOTE: takes the full size, not the extents: Bounds(c, s).extents == s / 2.
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) {
        return {(min + max) * 0.5f, max - min};
    }

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }

    constexpr void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    /// Grows to include the point.
    constexpr void Encapsulate(Vector3 p) {
        SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p));
    }
    constexpr void Encapsulate(const Bounds& b) {
        SetMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max()));
    }
    constexpr void Expand(float amount) { extents += Vector3::one() * (amount * 0.5f); }

    /// Inclusive of the faces.
    constexpr bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    constexpr bool Intersects(const Bounds& b) const {
        const Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z &&
               hi.z >= blo.z;
    }
    /// Ray/box test. On a hit, *distance (if given) is the distance along the ray to the entry
    /// point, or 0 if the origin is inside the box. Boxes entirely behind the ray miss.
    bool IntersectRay(const Ray& ray, float* distance = nullptr) const;
    /// World AABB of the 8 corners transformed by m (affine, MultiplyPoint3x4).
    Bounds Transformed(const Matrix4x4& m) const;
};

constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}

std::ostream& operator<<(std::ostream& os, const Bounds& b);

}  // namespace Engine
