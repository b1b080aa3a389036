/*
 * Works out how long a ray must be to cover a box, and turns a raw Bullet hit into the engine's
 * hit record, with its normal corrected for scale and turned against the ray.
 */
#include "platform/physics/RayQuery.h"

#include <algorithm>

#include "platform/physics/Collider.h"

namespace Engine {

float RayReach(const Ray& ray, const btVector3& min, const btVector3& max) {
    float farthest = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p{corner & 1 ? max.x() : min.x(), corner & 2 ? max.y() : min.y(),
                        corner & 4 ? max.z() : min.z()};
        farthest = std::max(farthest, Vector3::Distance(p, ray.origin));
    }
    // No point of a box lies farther away than its farthest corner; the extra unit keeps a surface
    // at that corner off the ray's very end.
    return farthest + 1.0f;
}

void FillHit(Collider& collider, const Ray& ray, float distance, const btVector3& worldNormal,
             RaycastHit* hit) {
    if (!hit) return;
    const ColliderBody& body = collider.body();
    Vector3 normal = FromBullet(worldNormal);
    if (!(body.normalScale == Vector3::one())) {
        // Bullet rotates the unscaled shape's normal; a scaled surface tilts it by 1/scale.
        Vector3 local = Quaternion::Inverse(body.rotation) * normal;
        // With scale (2, 1, 1), a local (1, 1, 0) becomes (0.5, 1, 0), so its length must be
        // restored below.
        local = {local.x / body.normalScale.x, local.y / body.normalScale.y,
                 local.z / body.normalScale.z};
        normal = body.rotation * local;
    }
    normal = normal.normalized();
    if (Vector3::Dot(normal, ray.direction) > 0) normal = -normal;
    hit->collider = &collider;
    hit->distance = distance;
    hit->point = ray.GetPoint(distance);
    hit->normal = normal;
    hit->transform = collider.transform();
}

}  // namespace Engine
