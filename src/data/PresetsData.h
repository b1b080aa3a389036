#pragma once
// PresetsData: the shipped presets, loaded once at start-up and held for the run — every
// ModelPreset in "Presets/Models" (in asset-name order) and the DefaultSettingsPreset at
// "Presets/DefaultSettings" (null when there is none). Both are empty until Load.
#include <vector>

#include "app/DontDestroyMonoSingleton.h"
#include "data/DefaultSettingsPreset.h"
#include "data/ModelPreset.h"

namespace Project::Core {

class PresetsData : public DontDestroyMonoSingleton<PresetsData> {
public:
    const std::vector<Engine::Ref<ModelPreset>>& Models() const { return _models; }
    DefaultSettingsPreset* DefaultSettings() const { return _defaultSettings.get(); }
    void SetDefaultSettings(DefaultSettingsPreset* value) { _defaultSettings = value; }

    void Load();

private:
    std::vector<Engine::Ref<ModelPreset>> _models;
    Engine::Ref<DefaultSettingsPreset> _defaultSettings;
};

}  // namespace Project::Core
