#pragma once
// Component: a piece of behaviour or data attached to exactly one GameObject, owned by it.
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace Engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    // Components share their object's name.
    void SetName(std::string name) override;
    std::string ToString() const override;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

protected:
    Component() = default;
    void OnDestroyNow() override;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

}  // namespace Engine
