/*
 * Keeps one runtime's Bullet world and the list of its enabled colliders, and casts rays against
 * them. The list holds plain pointers, so a collider must unregister before it dies, which its
 * destructor sees to. A cast syncs the listed colliders, shortens the ray by their joint box, and
 * lets Bullet find the nearest hit on the masked layers.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RayQuery.h"

namespace Engine {

namespace {
// The nearest hit, skipping objects whose layer is not in the mask.
struct LayerFilteredRay : btCollisionWorld::ClosestRayResultCallback {
    LayerFilteredRay(const btVector3& from, const btVector3& to, int mask)
        : ClosestRayResultCallback(from, to), layerMask(static_cast<unsigned>(mask)) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* collider = static_cast<const Collider*>(object->getUserPointer());
        const int layer = collider->gameObject()->layer();
        // The range test guards the shift, undefined from 32 up. Mask 48 has bits 4 and 5, so
        // layer 5 passes and layer 2 does not.
        return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u);
    }

    unsigned layerMask;
};
}  // namespace

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<BulletWorld>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    Runtime& runtime = Runtime::Current();
    // The first request in a runtime creates the world.
    if (auto* world = runtime.Service<PhysicsWorld>()) return *world;
    return runtime.SetService(std::make_shared<PhysicsWorld>());
}

void PhysicsWorld::Register(Collider* collider) {
    if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end())
        colliders_.push_back(collider);
}

void PhysicsWorld::Unregister(Collider* collider) {
    std::erase(colliders_, collider);
}

void PhysicsWorld::Sync() {
    for (Collider* collider : colliders_)
        collider->Sync();
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, int layerMask) {
    // Must come first: a newly enabled or reshaped collider joins the Bullet world only here.
    Sync();
    bool any = false;
    btVector3 min, max;
    for (Collider* collider : colliders_) {
        const btBroadphaseProxy* proxy = collider->body().object.getBroadphaseHandle();
        // Colliders without a shape are listed but have no box to add.
        if (!collider->body().inWorld || !proxy) continue;
        if (!any) {
            min = proxy->m_aabbMin;
            max = proxy->m_aabbMax;
            any = true;
        } else {
            // Masked-out colliders count too; that can lengthen the ray but not lose a hit.
            min.setMin(proxy->m_aabbMin);
            max.setMax(proxy->m_aabbMax);
        }
    }
    // With nothing in the world, min and max were not set.
    if (!any) return false;
    const float length = std::min(maxDistance, RayReach(ray, min, max));
    if (!(length > 0)) return false;
    const btVector3 from = ToBullet(ray.origin), to = ToBullet(ray.GetPoint(length));
    LayerFilteredRay result(from, to, layerMask);
    bullet_->world.rayTest(from, to, result);
    if (!result.hasHit()) return false;
    auto* collider = static_cast<Collider*>(result.m_collisionObject->getUserPointer());
    FillHit(*collider, ray, result.m_closestHitFraction * length, result.m_hitNormalWorld, hit);
    return true;
}

}  // namespace Engine
