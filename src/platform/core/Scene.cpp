/*
 * Lists a scene's living roots and moves objects into the scene that survives loading.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace Engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* g : roots_)
        if (g->IsAlive()) out.push_back(g);
    return out;
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    // Only roots can change scene, so a child brings its whole hierarchy along.
    Transform* root = object->transform()->root();
    Runtime& runtime = Runtime::Current();
    Scene* target = runtime.persistentScene();
    GameObject* top = root->gameObject();
    // Moving it again would put it last among the roots.
    if (top->scene() == target) return;
    runtime.MoveToScene(top, target);
}

}  // namespace Engine
