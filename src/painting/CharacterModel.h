#pragma once
// CharacterModel: sits at the root of each character asset and names its parts for the viewer:
// the visible model (shown and hidden as a whole), the animator that takes the pose and the win
// trigger, and reference points by part kind.
#include <vector>

#include "painting/PointByType.h"
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class CharacterModel : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> Model;
    Engine::Ref<Engine::Animator> Animator;
    std::vector<PointByType> PointsByType;

    // This object's transform for None; else the point of the first entry of that kind, or null.
    Engine::Transform* GetPointByType(OverviewType type) const;

    template <class V>
    void Reflect(V& v) {
        v.Field("Model", Model);
        v.Field("Animator", Animator);
        v.Field("PointsByType", PointsByType);
    }
};
