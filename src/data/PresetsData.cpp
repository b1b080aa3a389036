#include "data/PresetsData.h"

#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"

namespace Project::Core {

ENGINE_REGISTER_COMPONENT(PresetsData);

void PresetsData::Load() {
    _models.clear();
    for (ModelPreset* preset : Engine::Resources::LoadAll<ModelPreset>("Presets/Models"))
        _models.emplace_back(preset);
    _defaultSettings = Engine::Resources::Load<DefaultSettingsPreset>("Presets/DefaultSettings");
}

}  // namespace Project::Core
