/*
 * Fills the preset list and the default settings from the shipped resources.
 */
#include "data/PresetsData.h"

#include "platform/core/Resources.h"

namespace Project::Core {

void PresetsData::Load() {
    // Cleared first, so a second Load does not list each preset twice.
    _models.clear();
    for (ModelPreset* preset : Engine::Resources::LoadAll<ModelPreset>("Presets/Models"))
        _models.emplace_back(preset);
    _defaultSettings = Engine::Resources::Load<DefaultSettingsPreset>("Presets/DefaultSettings");
}

}  // namespace Project::Core
