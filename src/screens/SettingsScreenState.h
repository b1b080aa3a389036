#pragma once
// SettingsScreenState: the replay's state snapshot of what the settings set.
//   "settings"  while the settings screen is shown: {"notifications": the toggle's state,
//               "sliders": {"sound", "music", "sensitivity"}, each {"value", "rect": [x, y, w, h],
//               "min": [x, y], "max": [x, y]}} — in pixels from the top left, "min" and "max"
//               where the handle's centre stands at the slider's two ends, so that a replay can
//               drag it from one value to another;
//   "mixer"     once the sound controller has its mixer: the levels it has set in decibels,
//               {"music": MusicVolume, "sound": SoundVolume}.
namespace Engine {
class Runtime;
}

namespace Project::UI {

void AddSettingsScreenState(Engine::Runtime& runtime);

}  // namespace Project::UI
