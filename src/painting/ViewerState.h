#pragma once
// The painting viewer's keys of the replay's state snapshot, present while a viewer lives:
//   "tutorialIndex" the index of the part the first-run tutorial uses, and "tutorialPart" its
//                   name (null when the part list has no such part);
// and while it shows a character:
//   "character"     the character's name, "pose" its pose number,
//   "selectedPart"  the selected part's name or null, "layer" the colour layer being painted,
//   "parts"         per part in part-list order: {"name", "painted", "layers": the number of
//                   its colour layers, "colours": each layer's colour as "#RRGGBBAA"},
//   "complete"      whether every part is painted.
// Reading never changes the viewer (no material instance is made for it).
namespace Engine {
class Runtime;
}

namespace Project {
void AddViewerState(Engine::Runtime& runtime);
}  // namespace Project
