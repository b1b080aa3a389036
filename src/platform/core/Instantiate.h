#pragma once
// Instantiate: a deep copy of a live scene object — for a list that clones a hidden template
// many times. The copy holds copies of every child, with their names, active flags, layers,
// transforms (rectangles too) and components, each component's fields copied through its
// Reflect declaration as a scene file would set them, enabled as the original's. A reference
// to something inside the copied subtree points at that thing's copy; one to anything else
// (another object, an asset) is kept. The root is named "<name>(Clone)".
//
// The copy goes under `parent` keeping the original's local pose, or, without one, to the top of
// the active scene at the original's world pose. It then awakes and enables as a new object
// would, parents first (a copy of an inactive object stays inactive until shown). A component
// whose type is not registered cannot be copied: it is left out with an error line naming it.
#include "platform/core/GameObject.h"

namespace Engine {

GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

// The copy of a component's object; returns the copy's component that matches `original`.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original,
                                                        Transform* parent = nullptr) {
    if (!original) return nullptr;
    const std::vector<Component*> mine = original->gameObject()->components();
    GameObject* copy = Instantiate(original->gameObject(), parent);
    if (!copy) return nullptr;
    const std::vector<Component*> theirs = copy->components();
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
        if (mine[i] == original) return dynamic_cast<T*>(theirs[i]);
    return nullptr;
}

}  // namespace Engine
