/*
 * Walks from an object up through its ancestors and folds the enabled groups it meets into one
 * combined fade and pair of flags.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject* object) {
    Effect effect;
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            effect.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            effect.interactable = effect.interactable && group->interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        // Checked after the inner loop, so the other groups on the same object still count.
        if (stop) break;
    }
    return effect;
}

}  // namespace Engine
