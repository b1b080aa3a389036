#pragma once
// The Bullet side of the collision world and of each collider; only the physics module's sources
// include this.
#include <btBulletCollisionCommon.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// The single-precision Bullet is the one linked; a double build would compile and miss every hit.
static_assert(sizeof(btScalar) == sizeof(float), "link the single-precision Bullet");

namespace Engine {

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

struct BulletWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
};

struct ColliderBody {
    btCollisionObject object;
    bool inWorld = false;
    bool posed = false;  // the pose below has been applied
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Vector3 normalScale = Vector3::one();
};

}  // namespace Engine
