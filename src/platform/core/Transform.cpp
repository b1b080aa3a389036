/*
 * Maintains a tree of poses that stores only local values; world position, rotation, scale and
 * matrices are worked out through the chain of parents on each call, so no cached value can go
 * stale, but deep trees cost more. World setters convert into the parent's space, store through
 * Assign and report to PoseChanged. Links run both ways: a child is in its parent's list and a
 * root's object in its scene's list, so code that changes one side must change the other.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace Engine {

namespace {
// The update order follows the hierarchy; the frame re-reads it before its next phase.
void OrderChanged() {
    if (Runtime::HasCurrent()) Runtime::Current().frameLists().OrderChanged();
}
}  // namespace

void Transform::MoveSubtreeToScene(GameObject* object, Scene* scene) {
    // Each object holds its own scene pointer, so the whole subtree is walked; the scenes' root
    // lists are left to the caller.
    object->scene_ = scene;
    for (Transform* child : object->transform()->children())
        MoveSubtreeToScene(child->gameObject(), scene);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would keep root() and the world pose methods climbing without end.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Debug::LogError("Transform.SetParent: " + gameObject()->name() +
                        " cannot become a child of its own descendant");
        return;
    }
    // Read before any link changes, because these values are computed through the old parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    GameObject* object = gameObject();
    OrderChanged();

    if (parent_) parent_->PoseChanged();  // what it held has moved away
    if (parent_)
        std::erase(parent_->children_, this);
    else if (object->scene_)
        std::erase(object->scene_->roots_, object);
    // Set before the pose is restored below, since SetPosition and SetRotation convert through
    // parent_.
    parent_ = parent;
    if (parent) {
        // The moved object becomes the last sibling, here as among the roots.
        parent->children_.push_back(this);
        MoveSubtreeToScene(object, parent->gameObject()->scene_);
    } else if (object->scene_) {
        object->scene_->roots_.push_back(object);
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        // A world scale of 2 under a parent scale of 4 is stored as 0.5. Where the parent's axis
        // is 0 no local value can restore it, so the world value is stored undivided instead of as
        // infinity or NaN.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ =
            Vector3(safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                    safeDiv(worldScale.z, parentScale.z));
    }
    // Reported as moved even if the local values are unchanged, since a new parent alone can shift
    // the object.
    PoseChanged();
    // With no parent, the object is treated as being under an active one.
    if (!object->constructing_)
        object->RefreshActivation(parent ? parent->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Takes the first child that matches each part and does not go back: with two children named
// "Arm", "Arm/Hand" looks only in the first. A trailing slash asks for a child with an empty name.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t end = path.find('/', start);
        std::string part =
            path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        current = next;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> roots;
    if (parent_) {
        list = &parent_->children_;
    } else if (gameObject()->scene_) {
        // The scene lists GameObjects, so their transforms are gathered to share the search below.
        for (GameObject* g : gameObject()->scene_->roots_)
            roots.push_back(g->transform());
        list = &roots;
    }
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::PoseChanged(bool moved) {
    if (moved) Runtime::RequestRedrawOfCurrent();
    // Runs even when no redraw is needed, because Assign has stored the new value all the same.
    OnPoseChanged();
}

void Transform::SetSiblingIndex(int index) {
    OrderChanged();
    Runtime::RequestRedrawOfCurrent();  // drawing order
    if (parent_) {
        auto& list = parent_->children_;
        std::erase(list, this);
        // Clamped after the erase, so the limit is the number of remaining siblings: of 3
        // children, index 5 becomes 2, the last place.
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
    } else if (Scene* scene = gameObject()->scene_) {
        auto& list = scene->roots_;
        std::erase(list, gameObject());
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, gameObject());
    }
    OnPoseChanged();  // the order of a layout's children
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to bring this down to the end of the list.
    SetSiblingIndex(1 << 30);
}

// The walk starts at this transform, so it counts as a child of itself; SetParent's cycle test
// builds on that.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    PoseChanged(Assign(localPosition_, parent_ ? parent_->InverseTransformPoint(p) : p));
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent rotation * local = q for the local rotation; normalizing keeps rounding errors
    // from building up over repeated turns.
    PoseChanged(Assign(localRotation_,
                       (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized()));
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    // Multiplies axis by axis and ignores rotation, so it is approximate when a turned child sits
    // under an unevenly scaled parent.
    return Vector3::Scale(parent_->lossyScale(), localScale_);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // The parent's matrix stands on the left, so a point passes through the local pose first and
    // then up the chain.
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return localToWorldMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    return localToWorldMatrix().MultiplyVector(v);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return worldToLocalMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    // Undoes rotation only, so unlike InverseTransformPoint it ignores scale and position.
    return Quaternion::Inverse(rotation()) * d;
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the point, then applies the same turn in world space to the rotation.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation is
    // kept.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::DetachFromParent() {
    Transform* parent = parent_;
    if (parent) std::erase(parent->children_, this);
    // Cleared before the old parent is told, so its OnPoseChanged sees both sides of the link
    // gone.
    parent_ = nullptr;
    if (parent) parent->PoseChanged();  // what it held has gone
}

void Transform::OnDestroyNow() {
    Debug::LogError("Destroying the Transform of " + gameObject()->name() +
                    " is not permitted; destroy the GameObject instead");
}

}  // namespace Engine
