#pragma once
// ScreensState: the "screens" key of the replay's state snapshot — the type names of the screen
// controllers shown now (active and enabled), in hierarchy order, e.g. ["LobbyController"].
namespace Engine {
class Runtime;
}

namespace Project::UI {

void AddScreensState(Engine::Runtime& runtime);

}  // namespace Project::UI
