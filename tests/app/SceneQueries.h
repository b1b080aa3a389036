#pragma once
// Small look-ups over the harness's scenes, shared by the app's tests.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace AppTests {

// Every live object named `name` in any loaded scene, active or not.
inline std::vector<Engine::GameObject*> ObjectsNamed(const std::string& name) {
    std::vector<Engine::GameObject*> out;
    std::vector<Engine::Transform*> stack;
    for (auto& scene : Engine::Runtime::Current().scenes())
        for (Engine::GameObject* root : scene->GetRootGameObjects())
            stack.push_back(root->transform());
    while (!stack.empty()) {
        Engine::Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject()->name() == name) out.push_back(t->gameObject());
        for (Engine::Transform* child : t->children())
            stack.push_back(child);
    }
    return out;
}

inline bool InPersistentScene(const Engine::GameObject* object) {
    return object->scene() == Engine::Runtime::Current().persistentSceneIfAny();
}

}  // namespace AppTests
