#pragma once
// PrefsData: owns the three preference records for the whole run. The records are made once and
// filled in place by Load, so references taken earlier stay valid.
//
//   PrefsData::Instance()->Load();                   // once, after PresetsData::Load
//   PrefsData::Instance()->Settings().Volume = 20;
//   PrefsData::Instance()->Settings().Save();
#include "app/DontDestroyMonoSingleton.h"
#include "data/CharactersPrefs.h"
#include "data/SettingsPrefs.h"
#include "data/TutorialPrefs.h"

namespace Project::Core {

class PrefsData : public DontDestroyMonoSingleton<PrefsData> {
public:
    SettingsPrefs& Settings() { return _settings; }
    CharactersPrefs& Characters() { return _characters; }
    TutorialPrefs& Tutorial() { return _tutorial; }

    // Settings, then Characters, then Tutorial.
    void Load();

private:
    SettingsPrefs _settings;
    CharactersPrefs _characters;
    TutorialPrefs _tutorial;
};

}  // namespace Project::Core
