#pragma once
// GameObject: a named object of a scene with a Transform (or RectTransform), a layer, an
// active flag and an ordered list of components that it owns.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"

namespace Engine {

class Behaviour;
class Scene;
class Transform;

// A component type that declares `using OnePerObject = ThatType;` is placed at most once on an
// object, together with the types derived from it (they inherit the declaration): adding a second
// gives null and adds nothing, logged, or reported by the scene loader as an error of the file.
template <class T>
concept PlacedOncePerObject = requires {
    typename T::OnePerObject;
};

class GameObject final : public Object {
public:
    enum class TransformKind { Plain, Rect };

    // Creates an active object at the top level of the active scene; the scene owns it.
    static GameObject* Create(const std::string& name = "GameObject",
                              TransformKind kind = TransformKind::Plain);
    // The first active object with this name, or with this path ("Canvas/Lobby/Start").
    static GameObject* Find(const std::string& nameOrPath);

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer);

    void SetName(std::string name) override;
    std::string ToString() const override;

    // Adds a component; it is awoken and enabled at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        if constexpr (PlacedOncePerObject<T>) {
            static_assert(std::is_base_of_v<typename T::OnePerObject, T>);
            if (GetComponent<typename T::OnePerObject>()) {
                RefuseSecond(BareTypeName<T>());
                return nullptr;
            }
        }
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Every live component, in order.
    std::vector<Component*> components() const;

    // Calls the method named `method` that takes no argument on every component of this object
    // whose type declares one (Methods.h), in component order. A name no component declares does
    // nothing. Components added or removed by a call are not visited in this one.
    void SendMessage(const std::string& method);

private:
    friend class Runtime;
    friend class Transform;
    friend class Component;
    friend struct ConstructionAccess;  // the scene loader
    GameObject(const std::string& name, TransformKind kind, Scene* scene);

    void Attach(std::unique_ptr<Component> component);
    void RefuseSecond(const std::string& typeName) const;
    void Detach(Component* component);
    void FinishConstruction();
    // Recomputes activeInHierarchy below this object and runs the lifecycle of what changed.
    void RefreshActivation(bool parentActive);
    void ActivateComponents();
    void DeactivateComponents();
    void OnDestroyNow() override;
    // Lifecycle is held back while a scene or prefab is being built.
    bool constructing() const;

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool constructing_ = false;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    int layer_ = 0;
};

}  // namespace Engine

#include "platform/core/Transform.h"

namespace Engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children())
        if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* own : GetComponents<T>())
        out.push_back(own);
    for (Transform* child : transform_->children())
        for (T* found : child->gameObject()->GetComponentsInChildren<T>(includeInactive))
            out.push_back(found);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

}  // namespace Engine
