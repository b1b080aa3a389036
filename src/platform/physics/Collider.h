#pragma once
// Collider: a shape that rays can hit, placed by its object's Transform (scale included). It is
// in its runtime's collision world while enabled on an active object. Subclasses give the shape.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

class btCollisionShape;

namespace Engine {

class PhysicsWorld;
struct ColliderBody;

class Collider : public Behaviour {
public:
    ~Collider() override;

    // The world-space box around the shape as the object stands now.
    Bounds bounds() const;
    // A ray against this collider alone; false when it is disabled, inactive or has no shape.
    bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance);

    // Brings the collision object up to date with the Transform and the shape's settings; true
    // when it has a shape. The world calls this before each query.
    bool Sync();
    ColliderBody& body() { return *body_; }

protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;

    // Makes the shape match the settings at this world scale; returns whether it changed.
    virtual bool RefreshShape(const Vector3& scale) = 0;
    // The shape's origin in the object's local frame.
    virtual Vector3 shapeOrigin() const { return Vector3::zero(); }
    // The scale a hit normal is corrected by (shapes that are scaled rather than resized).
    virtual Vector3 normalScale(const Vector3& scale) const { return Vector3::one(); }
    // Points the collision object at `shape` (owned by the subclass), or at none.
    void SetShape(btCollisionShape* shape);
    btCollisionShape* shape() const;

private:
    std::unique_ptr<ColliderBody> body_;
    PhysicsWorld* world_ = nullptr;  // while registered
};

}  // namespace Engine
