#pragma once
// CanvasGroup: fades and switches off a whole branch of the interface at once. What an object
// gets is the product of the alphas and the AND of the flags of every enabled group on it and
// its ancestors, up to and including the first group with `ignoreParentGroups`. `interactable`
// false makes the controls below refuse input; `blocksRaycasts` false lets pointer rays pass
// through to whatever lies behind (a fully transparent group still blocks unless told not to).
#include "platform/core/Behaviour.h"

namespace Engine {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups on an object and above it add up to.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject* object);

    template <class V>
    void Reflect(V& v) {
        v.Field("alpha", alpha);
        v.Field("interactable", interactable);
        v.Field("blocksRaycasts", blocksRaycasts);
        v.Field("ignoreParentGroups", ignoreParentGroups);
    }
};

}  // namespace Engine
