/*
 * Answers for a component through the GameObject it is attached to; without one, transform() is
 * null, SetName does nothing and ToString takes name(). OnDestroyNow clears the handle before
 * detaching from the owner.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Engine {

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

void Component::SetName(std::string name) {
    if (gameObject_) gameObject_->SetName(std::move(name));
}

std::string Component::ToString() const {
    return (gameObject_ ? gameObject_->name() : name()) + " (" + TypeFullName() + ")";
}

void Component::OnDestroyNow() {
    GameObject* owner = gameObject_;
    ClearHandle();
    if (owner) owner->Detach(this);
}

}  // namespace Engine
