#pragma once
// LoadingState: the "loading" key of the replay's state snapshot while a main menu lives —
// {"active": whether the loading phase runs, "progress": while it runs, the bar's fill fraction}.
namespace Engine {
class Runtime;
}

namespace Project::UI {

void AddLoadingState(Engine::Runtime& runtime);

}  // namespace Project::UI
