#pragma once
// BoxCollider: a box of `size` around `center`, both in the object's local frame. Added to an
// object that shows something of known LocalBounds (a MeshRenderer's mesh), its default box fits
// those bounds.
#include <memory>

#include "platform/physics/Collider.h"

class btBoxShape;

namespace Engine {

class BoxCollider : public Collider {
public:
    BoxCollider();
    ~BoxCollider() override;

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

    template <class V>
    void Reflect(V& v) {
        const Vector3 center = center_, size = size_;
        v.Field("center", center_);
        v.Field("size", size_);
        // A box read from a file keeps its values instead of fitting the renderer.
        if (!(center == center_) || !(size == size_)) given_ = true;
    }

protected:
    void Awake() override;
    bool RefreshShape(const Vector3& scale) override;
    Vector3 shapeOrigin() const override { return center_; }

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
    bool given_ = false;
    std::unique_ptr<btBoxShape> box_;
    Vector3 builtHalfExtents_;
    Vector3 builtCenter_;
};

}  // namespace Engine
