#pragma once
// Physics: ray casts against the colliders of the current runtime.
#include <cmath>

#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace Engine::Physics {

// The nearest hit within maxDistance among the enabled colliders on active objects whose layer
// is in layerMask. `hit` may be null.
bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance = INFINITY, int layerMask = ~0);

}  // namespace Engine::Physics
