#pragma once
// The "popups" key of the replay's state snapshot: the type names of the open popups, the top
// one last. Absent while there is no popup manager; asking never makes one.
namespace Engine {
class Runtime;
}

namespace Project::UI {
void AddPopupsState(Engine::Runtime& runtime);
}  // namespace Project::UI
