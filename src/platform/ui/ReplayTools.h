#pragma once
// ReplayTools: what the interface contributes to replays on a run — the `tap-on` targets "@"
// (a control by the handler it calls, see ControlTarget) and "/" (an object by its path from a
// scene root), and the "controls" key of the `state` snapshot (every visible control with its
// handler, argument, rectangle from the top-left and whether it takes presses). The host that
// runs replays installs them once per run, after the first scene has loaded.
namespace Engine {
class Runtime;
}

namespace Engine::UI {

void InstallReplayTools(Runtime& runtime);

}  // namespace Engine::UI
