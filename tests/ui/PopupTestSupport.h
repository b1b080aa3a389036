#pragma once
// Popups for the manager's tests: two plain popup types that count their creation hooks, and a
// manager object with popups as its children, built before the manager so it finds them.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "ui/PopupManager.h"
#include "ui/PopupView.h"

namespace PopupTests {

class PlainPopup : public Project::UI::PopupView {
public:
    void Close() override { gameObject()->SetActive(false); }
    int created = 0;

protected:
    void OnCreate() override { ++created; }
};
class PopupA : public PlainPopup {};
class PopupB : public PlainPopup {};

// An inactive child of `parent` named `name`, carrying a T.
template <class T>
T* AddPopup(Engine::GameObject* parent, const std::string& name) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->SetActive(false);
    object->transform()->SetParent(parent->transform(), false);
    return object->AddComponent<T>();
}

}  // namespace PopupTests
