#pragma once
// Transform: position, rotation and scale of a GameObject, and its place in the hierarchy.
// Rotations read back as Euler angles are recomputed from the quaternion, each in [0, 360).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine {

class Scene;

class Transform : public Component {
public:
    Transform() = default;

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A descendant by name or slash path ("Arm/Hand"), active or not.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { PoseChanged(Assign(localPosition_, p)); }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        PoseChanged(Assign(localRotation_, q.normalized()));
    }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { PoseChanged(Assign(localScale_, s)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;

    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    // Rotates by Euler angles in local space.
    void Rotate(const Vector3& euler) {
        SetLocalRotation(localRotation_ * Quaternion::Euler(euler));
    }
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());

protected:
    void OnDestroyNow() override;
    // After the local pose or the parent changed (a RectTransform's layout follows).
    virtual void OnPoseChanged() {}
    // Follows a change of the pose; `moved` asks for a redraw (writing the same value does not).
    void PoseChanged(bool moved = true);

private:
    friend class GameObject;
    // Stores `value`; true when that moved it by more than float noise (an animation sampled
    // at a new time on a held pose), far below a pixel on screen.
    static bool Assign(Vector3& slot, const Vector3& value) {
        const bool moved =
            Apart(slot.x, value.x) || Apart(slot.y, value.y) || Apart(slot.z, value.z);
        slot = value;
        return moved;
    }
    static bool Assign(Quaternion& slot, const Quaternion& value) {
        const bool moved = Apart(slot.x, value.x) || Apart(slot.y, value.y) ||
                           Apart(slot.z, value.z) || Apart(slot.w, value.w);
        slot = value;
        return moved;
    }
    static bool Apart(float a, float b) {
        constexpr float kNoise = 1e-5f;
        return !(a - b <= kNoise && b - a <= kNoise);
    }
    void DetachFromParent();
    static void MoveSubtreeToScene(GameObject* object, Scene* scene);

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
};

}  // namespace Engine
