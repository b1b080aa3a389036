#pragma once
// SettingsState: the "volumes" and "tutorial" keys of the replay's state snapshot, read from the
// preference records once they exist: {"music": MusicVolume, "sound": Volume} in percent as the
// settings record holds them, and the tutorial record's flags under their field names.
namespace Engine {
class Runtime;
}

namespace Project::Core {

void AddSettingsState(Engine::Runtime& runtime);

}  // namespace Project::Core
