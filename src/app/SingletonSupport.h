#pragma once
// Scene look-ups shared by the singleton bases.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace Project::Core::Detail {

// The build index of the active scene, or -1 when no scene is active.
inline int ActiveBuildIndex() {
    Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
    return scene ? scene->buildIndex() : -1;
}

// The first active object named `name`, or a new one at the top of the active scene.
inline Engine::GameObject* FindOrCreateHolder(const char* name, bool persistent) {
    if (Engine::GameObject* found = Engine::GameObject::Find(name)) return found;
    Engine::GameObject* made = Engine::GameObject::Create(name);
    if (persistent) Engine::DontDestroyOnLoad(made);
    return made;
}

}  // namespace Project::Core::Detail
