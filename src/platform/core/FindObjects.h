#pragma once
// Finding components across the loaded scenes, as services locate themselves.
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace Engine {

// The first T on an object active in the hierarchy (enabled or not), scenes in order and
// parents before children; null when there is none.
template <class T>
T* FindObjectOfType() {
    for (auto& scene : Runtime::Current().scenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>(false)) return found;
    return nullptr;
}

}  // namespace Engine
