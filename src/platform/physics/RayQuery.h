#pragma once
// Helpers shared by the world's and a single collider's ray casts.
#include "platform/math/Ray.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {

class Collider;

// How far the ray must reach to pass every point of the box [min, max]. Keeping rays this short
// instead of "infinite" keeps Bullet's hit fractions precise.
float RayReach(const Ray& ray, const btVector3& min, const btVector3& max);

// Fills `hit` (when given) from a Bullet hit `distance` along the ray.
void FillHit(Collider& collider, const Ray& ray, float distance, const btVector3& worldNormal,
             RaycastHit* hit);

}  // namespace Engine
