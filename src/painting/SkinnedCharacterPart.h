#pragma once
// SkinnedCharacterPart: beside a part's skinned mesh renderer, the names of its bones, so that
// the renderer can be bound again to a skeleton of the same names.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/SkinnedMeshRenderer.h"

class SkinnedCharacterPart : public Engine::Behaviour {
public:
    std::vector<std::string> boneNames;
    std::string rootBoneName;

    // The skinned mesh renderer of this object, taken at creation.
    Engine::SkinnedMeshRenderer* skin() const { return skin_.get(); }
    // Binds the renderer's bones (and root bone) to the objects of those names in this
    // object's hierarchy; names not found leave their bone empty.
    void Apply();

    template <class V>
    void Reflect(V& v) {
        v.Field("boneNames", boneNames);
        v.Field("rootBoneName", rootBoneName);
    }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::SkinnedMeshRenderer> skin_;
};
