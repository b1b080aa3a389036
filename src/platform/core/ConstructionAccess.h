#pragma once
// ConstructionAccess: how the builders of objects (the scene loader, Instantiate) end the
// construction of a subtree whose lifecycle they held back: every object stops being under
// construction, then the subtree activates below its parent, awaking and enabling parents first.
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Engine {

struct ConstructionAccess {
    static void Finish(GameObject* root) {
        root->FinishConstruction();
        Transform* parent = root->transform()->parent();
        root->RefreshActivation(parent ? parent->gameObject()->activeInHierarchy() : true);
    }
};

}  // namespace Engine
