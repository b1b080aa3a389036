#pragma once
// Whether the first-run tutorial is still running: until the tutorial record says it has ended,
// the lobby and the library guide the child to the first character.
namespace Project::UI {

bool TutorialRunning();

}  // namespace Project::UI
