#include "platform/ui/VisibleControls.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectMask2D.h"

namespace Engine::UI {

namespace {

// Whether a tap at the centre of an interface control would land on something else above it (a
// popup's backdrop): the pointer goes to the top graphic there, which must be the control's own
// or one inside it. 3D controls are pressed by their own ray casts and are left to them.
bool Covered(GameObject& object, const Rect& rect) {
    if (!dynamic_cast<RectTransform*>(object.transform())) return false;
    GameObject* top = GraphicRaycaster::TopObject(rect.center());
    return top && !top->transform()->IsChildOf(object.transform());
}

Rect Intersection(const Rect& a, const Rect& b) {
    return Rect::MinMaxRect(std::max(a.xMin(), b.xMin()), std::max(a.yMin(), b.yMin()),
                            std::min(a.xMax(), b.xMax()), std::min(a.yMax(), b.yMax()));
}

// `clip`: the screen box that the masks above leave shown (the whole plane at the top).
void Collect(GameObject* object, Rect clip, std::vector<VisibleControl>* out) {
    if (!object->activeInHierarchy()) return;
    for (Component* component : object->components()) {
        const auto* control = dynamic_cast<const Control*>(component);
        if (!control) continue;
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(component))
            if (!behaviour->enabled()) continue;
        VisibleControl found;
        found.control = control;
        if (!control->ControlScreenRect(&found.rect)) continue;
        // Only the part a mask leaves shown can be seen, and tapped at its centre.
        found.rect = Intersection(found.rect, clip);
        if (found.rect.width <= 0 || found.rect.height <= 0) continue;
        found.bindings = control->ControlBindings();
        found.interactable = control->ControlInteractable() && !Covered(*object, found.rect);
        out->push_back(std::move(found));
    }
    if (Rect shown; RectMask2D::ShownBox(*object, &shown)) clip = Intersection(clip, shown);
    for (Transform* child : object->transform()->children())
        Collect(child->gameObject(), clip, out);
}

}  // namespace

std::vector<VisibleControl> FindVisibleControls(Runtime& runtime) {
    std::vector<VisibleControl> controls;
    for (const auto& scene : runtime.scenes())
        for (GameObject* root : scene->GetRootGameObjects())
            Collect(root, Rect::MinMaxRect(-1e30f, -1e30f, 1e30f, 1e30f), &controls);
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
