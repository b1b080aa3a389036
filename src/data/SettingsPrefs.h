#pragma once
// SettingsPrefs ("Settings"): the user's settings. Loading first copies the defaults of the
// shipped DefaultSettingsPreset, so a stored record overrides them member by member.
#include "data/BasePrefs.h"

namespace Project::Core {

class SettingsPrefs : public BasePrefs {
public:
    int Sensitivity = 0;  // percent: picks the camera speed inside the preset's ranges
    int Volume = 0;       // percent, sound effects
    int MusicVolume = 0;  // percent
    bool IsNotification = false;

    template <class V>
    void Reflect(V& v) {
        v.Field("Sensitivity", Sensitivity);
        v.Field("Volume", Volume);
        v.Field("MusicVolume", MusicVolume);
        v.Field("IsNotification", IsNotification);
    }

    std::string PREFS_KEY() const override { return "Settings"; }
    void Load() override;

protected:
    std::string WriteJson() const override;
    void PopulateJson(const std::string& text) override;
};

}  // namespace Project::Core
