/*
 * Ties an engine object to one Bullet collision object. Enabling only registers the collider with
 * the current PhysicsWorld; Sync, run before each query, refreshes the shape, copies the Transform
 * and then adds the object to the Bullet world or updates its box there. SetShape takes the object
 * out again, so inWorld must follow each add and removal.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayQuery.h"

namespace Engine {

Collider::Collider() : body_(std::make_unique<ColliderBody>()) {
    // Stored as a Collider pointer, the type PhysicsWorld casts it back to.
    body_->object.setUserPointer(this);
}

Collider::~Collider() {
    // In a destructor this runs Collider's own OnDisable, which unlinks the object before body_ is
    // freed.
    if (world_) OnDisable();
}

void Collider::OnEnable() {
    world_ = &PhysicsWorld::Current();
    world_->Register(this);
}

void Collider::OnDisable() {
    if (!world_) return;
    if (body_->inWorld) world_->bullet().world.removeCollisionObject(&body_->object);
    body_->inWorld = false;
    world_->Unregister(this);
    world_ = nullptr;
}

btCollisionShape* Collider::shape() const {
    return body_->object.getCollisionShape();
}

void Collider::SetShape(btCollisionShape* shape) {
    // Out of the world while the shape changes; the next Sync puts it back with the new bounds.
    if (body_->inWorld) world_->bullet().world.removeCollisionObject(&body_->object);
    body_->inWorld = false;
    body_->object.setCollisionShape(shape);
}

bool Collider::Sync() {
    ColliderBody& body = *body_;
    const Transform* t = transform();
    const Vector3 position = t->position();
    const Quaternion rotation = t->rotation();
    const Vector3 scale = t->lossyScale();
    // This comes before the inWorld test below, because a replaced shape clears that flag and must
    // be added again.
    const bool reshaped = RefreshShape(scale);
    const bool moved = !body.posed || !(position == body.position) ||
                       !(rotation == body.rotation) || !(scale == body.scale);
    if (moved || reshaped) {
        body.position = position;
        body.rotation = rotation;
        body.scale = scale;
        body.posed = true;
        body.normalScale = normalScale(scale);
        // The offset is scaled, then rotated, then moved: unrotated at x 5 with scale 2, a shape
        // origin at x 1 lands at 7.
        const Vector3 origin = position + rotation * Vector3::Scale(shapeOrigin(), scale);
        body.object.setWorldTransform(btTransform(ToBullet(rotation), ToBullet(origin)));
    }
    // An object without a shape stays out of the world, though its pose is already stored.
    if (!shape()) return false;
    if (world_) {
        btCollisionWorld& world = world_->bullet().world;
        if (!body.inWorld) {
            world.addCollisionObject(&body.object, btBroadphaseProxy::AllFilter,
                                     btBroadphaseProxy::AllFilter);
            body.inWorld = true;
        } else if (moved || reshaped) {
            // Bullet keeps the old box for an object already inside until told otherwise, and rays
            // would be sorted by it.
            world.updateSingleAabb(&body.object);
        }
    }
    return true;
}

Bounds Collider::bounds() const {
    // Sync only refreshes the cached pose; what the collider is does not change.
    if (!const_cast<Collider*>(this)->Sync()) return Bounds(transform()->position(), Vector3());
    btVector3 min, max;
    shape()->getAabb(body_->object.getWorldTransform(), min, max);
    return Bounds::FromMinMax(FromBullet(min), FromBullet(max));
}

bool Collider::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance) {
    if (!isActiveAndEnabled() || !Sync()) return false;
    btVector3 min, max;
    shape()->getAabb(body_->object.getWorldTransform(), min, max);
    const float length = std::min(maxDistance, RayReach(ray, min, max));
    // Written as a negation so that a NaN length is turned away too.
    if (!(length > 0)) return false;
    const btVector3 from = ToBullet(ray.origin), to = ToBullet(ray.GetPoint(length));
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btTransform fromPose = btTransform::getIdentity(), toPose = btTransform::getIdentity();
    fromPose.setOrigin(from);
    toPose.setOrigin(to);
    btCollisionWorld::rayTestSingle(fromPose, toPose, &body_->object, shape(),
                                    body_->object.getWorldTransform(), result);
    if (!result.hasHit()) return false;
    // The hit comes as a fraction of the cast segment: 0.25 of length 40 is distance 10.
    FillHit(*this, ray, result.m_closestHitFraction * length, result.m_hitNormalWorld, hit);
    return true;
}

}  // namespace Engine
