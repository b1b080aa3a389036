#include "platform/ui/VisibleControls.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace Engine::UI {

namespace {

void Collect(GameObject* object, std::vector<VisibleControl>* out) {
    if (!object->activeInHierarchy()) return;
    for (Component* component : object->components()) {
        const auto* control = dynamic_cast<const Control*>(component);
        if (!control) continue;
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(component))
            if (!behaviour->enabled()) continue;
        VisibleControl found;
        found.control = control;
        if (!control->ControlScreenRect(&found.rect)) continue;
        found.bindings = control->ControlBindings();
        found.interactable = control->ControlInteractable();
        out->push_back(std::move(found));
    }
    for (Transform* child : object->transform()->children())
        Collect(child->gameObject(), out);
}

}  // namespace

std::vector<VisibleControl> FindVisibleControls(Runtime& runtime) {
    std::vector<VisibleControl> controls;
    for (const auto& scene : runtime.scenes())
        for (GameObject* root : scene->GetRootGameObjects())
            Collect(root, &controls);
    // Reading order on screen: a higher top edge (in bottom-left pixels) comes first.
    std::stable_sort(controls.begin(), controls.end(), [](const auto& a, const auto& b) {
        const float topA = a.rect.yMax(), topB = b.rect.yMax();
        if (topA != topB) return topA > topB;
        return a.rect.xMin() < b.rect.xMin();
    });
    return controls;
}

Rect FromTopLeft(const Rect& rect, int height) {
    return {rect.xMin(), static_cast<float>(height) - rect.yMax(), rect.xMax() - rect.xMin(),
            rect.yMax() - rect.yMin()};
}

}  // namespace Engine::UI
