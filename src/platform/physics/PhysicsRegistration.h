#pragma once
// The physics module's collider types, for scene files (see TypeRegistry.h).

namespace Engine {
void RegisterPhysicsTypes();
}  // namespace Engine
