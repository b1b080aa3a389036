#include "data/SettingsState.h"

#include "data/JSON.h"
#include "data/PrefsData.h"
#include "platform/core/StateProviders.h"

namespace Project::Core {

void AddSettingsState(Engine::Runtime& runtime) {
    using Json = Engine::StateProviders::Json;
    Engine::StateProviders& providers = Engine::StateProviders::Of(runtime);
    // The records live in PrefsData; asking must not make it, so a run without it shows neither.
    providers.Set("volumes", []() -> std::optional<Json> {
        if (!PrefsData::IsAlive()) return std::nullopt;
        const SettingsPrefs& settings = PrefsData::Instance()->Settings();
        return Json{{"music", settings.MusicVolume}, {"sound", settings.Volume}};
    });
    providers.Set("tutorial", []() -> std::optional<Json> {
        if (!PrefsData::IsAlive()) return std::nullopt;
        return JSON::ToToken(PrefsData::Instance()->Tutorial());
    });
}

}  // namespace Project::Core
