#pragma once
// PhysicsWorld: the collision world of one runtime (a Bullet collision world, no dynamics).
// Enabled colliders on active objects are in it; before each query their poses are brought up
// to date from their Transforms, touching only those that moved.
#include <memory>
#include <vector>

#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {

class Collider;
struct BulletWorld;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current runtime's world, made on first use.
    static PhysicsWorld& Current();

    void Register(Collider* collider);
    void Unregister(Collider* collider);
    const std::vector<Collider*>& colliders() const { return colliders_; }

    // Updates every registered collider's pose and shape from its object.
    void Sync();
    bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, int layerMask);

    BulletWorld& bullet() { return *bullet_; }

private:
    std::unique_ptr<BulletWorld> bullet_;
    std::vector<Collider*> colliders_;
};

}  // namespace Engine
