/*
 * Forwards a ray cast to the current runtime's PhysicsWorld, which syncs its colliders first.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace Engine::Physics {

bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, int layerMask) {
    return PhysicsWorld::Current().Raycast(ray, hit, maxDistance, layerMask);
}

}  // namespace Engine::Physics
