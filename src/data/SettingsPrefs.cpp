/*
 * Layers the user's stored settings over the shipped defaults, and hands the record to the JSON
 * helpers both ways.
 */
#include "data/SettingsPrefs.h"

#include "data/JSON.h"
#include "data/PresetsData.h"
#include "platform/core/Debug.h"

namespace Project::Core {

void SettingsPrefs::Load() {
    PresetsData* presets = PresetsData::Instance();
    // The defaults go in before BasePrefs::Load, or they would overwrite what it restores. Without
    // a preset the fields keep the values they had.
    if (DefaultSettingsPreset* defaults = presets ? presets->DefaultSettings() : nullptr) {
        Sensitivity = defaults->Sensitivity;
        Volume = defaults->Volume;
        MusicVolume = defaults->MusicVolume;
        IsNotification = defaults->IsNotification;
    } else {
        Engine::Debug::LogError("defaultSettings NULLLLLLLL");
    }
    BasePrefs::Load();
}

std::string SettingsPrefs::WriteJson() const {
    return JSON::Write(*this);
}
void SettingsPrefs::PopulateJson(const std::string& text) {
    JSON::PopulateObject(text, *this);
}

}  // namespace Project::Core
