#pragma once
// RaycastHit: where a ray met a collider.
#include "platform/math/Vector3.h"

namespace Engine {

class Collider;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;  // unit length, facing the ray's origin
    float distance = 0;
    Transform* transform = nullptr;
};

}  // namespace Engine
