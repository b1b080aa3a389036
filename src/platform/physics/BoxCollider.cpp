/*
 * Keeps a btBoxShape in step with a local centre, a local size and the object's scale. The setters
 * and Awake only store values; Collider::Sync calls RefreshShape, which builds the shape, so a
 * change shows at the next sync.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/LocalBounds.h"
#include "platform/physics/BulletWorld.h"

namespace Engine {

BoxCollider::BoxCollider() = default;

BoxCollider::~BoxCollider() {
    // The collision object points at box_, so it lets go before box_ is freed.
    SetShape(nullptr);
}

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    given_ = true;
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    given_ = true;
}

void BoxCollider::Awake() {
    if (given_) return;
    auto* shown = GetComponent<LocalBounds>();
    Bounds bounds;
    if (!shown || !shown->localBounds(&bounds)) return;
    center_ = bounds.center;
    size_ = bounds.size();
}

bool BoxCollider::RefreshShape(const Vector3& scale) {
    const Vector3 scaled = Vector3::Scale(size_, scale);
    // Bullet takes positive half extents: size 2 at scale -3 gives 3.
    const Vector3 half{std::fabs(scaled.x) * 0.5f, std::fabs(scaled.y) * 0.5f,
                       std::fabs(scaled.z) * 0.5f};
    bool changed = false;
    if (!box_ || !(half == builtHalfExtents_)) {
        auto box = std::make_unique<btBoxShape>(ToBullet(half));
        // Attach the new shape while box_ still keeps the old one alive.
        SetShape(box.get());
        box_ = std::move(box);
        builtHalfExtents_ = half;
        changed = true;
    }
    // A moved centre needs a new pose from Sync, not a new shape.
    if (!(center_ == builtCenter_)) {
        builtCenter_ = center_;
        changed = true;
    }
    return changed;
}

}  // namespace Engine
