#pragma once
// ModelsMenuPreset: a hand-made list of model presets. The running app builds its list from the
// "Presets/Models" folder instead (PresetsData::Load).
#include <vector>

#include "data/ModelPreset.h"

namespace Project::Core {

class ModelsMenuPreset : public Engine::ScriptableObject {
public:
    std::vector<Engine::Ref<ModelPreset>> Models;

    template <class V>
    void Reflect(V& v) {
        v.Field("Models", Models);
    }
};

}  // namespace Project::Core
