#pragma once
// The painting screen's keys of the replay's state snapshot, present while the screen is shown:
//   "tutorialPointer" [x, y] in pixels from the top-left where the tutorial's hand points while
//                     it shows, else null;
//   "tutorialSwipe"   whether the tutorial's swipe hint shows.
namespace Engine {
class Runtime;
}

namespace Project::UI {

void AddPaintingState(Engine::Runtime& runtime);

}  // namespace Project::UI
