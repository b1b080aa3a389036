/*
 * Adds the box and mesh colliders to the component registry; Collider itself is abstract and not
 * added.
 */
#include "platform/physics/PhysicsRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"

namespace Engine {

void RegisterPhysicsTypes() {
    TypeRegistry::AddComponent<BoxCollider>();
    TypeRegistry::AddComponent<MeshCollider>();
}

}  // namespace Engine
