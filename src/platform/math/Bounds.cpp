/*
 * Tests a ray against the box by narrowing one interval over the three axes, rebuilds an
 * axis-aligned box around transformed corners, and prints boxes and rays.
 */
#include "platform/math/Bounds.h"

#include <ostream>
#include <utility>

namespace Engine {

bool Bounds::IntersectRay(const Ray& ray, float* distance) const {
    const Vector3 lo = min(), hi = max();
    // Starting at 0 drops boxes behind the origin and yields 0 from inside.
    float tMin = 0.0f;
    float tMax = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        const float o = ray.origin[i], d = ray.direction[i];
        if (Mathf::Abs(d) < 1e-12f) {
            if (o < lo[i] || o > hi[i]) return false;  // parallel and outside this slab
            continue;
        }
        float t0 = (lo[i] - o) / d, t1 = (hi[i] - o) / d;
        // With lo 2, hi 4, o 6 and d -1, t0 is 4 and t1 is 2; the swap puts the entry first.
        if (t0 > t1) std::swap(t0, t1);
        tMin = Mathf::Max(tMin, t0);
        tMax = Mathf::Min(tMax, t1);
        if (tMin > tMax) return false;
    }
    // Measured in multiples of ray.direction, so it is a length only for a unit direction.
    if (distance) *distance = tMin;
    return true;
}

Bounds Bounds::Transformed(const Matrix4x4& m) const {
    const Vector3 lo = min(), hi = max();
    Vector3 first = m.MultiplyPoint3x4(lo);
    // Seeded from corner 0, since zeros would stretch the box to the origin.
    Vector3 rmin = first, rmax = first;
    for (int i = 1; i < 8; ++i) {
        const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const Vector3 p = m.MultiplyPoint3x4(corner);
        rmin = Vector3::Min(rmin, p);
        rmax = Vector3::Max(rmax, p);
    }
    return FromMinMax(rmin, rmax);
}

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "Center: " << b.center << ", Extents: " << b.extents;
}

std::ostream& operator<<(std::ostream& os, const Ray& r) {
    return os << "Origin: " << r.origin << ", Dir: " << r.direction;
}

}  // namespace Engine
