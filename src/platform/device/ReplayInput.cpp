/*
 * Carries out a replay's commands on one runtime: touches, keys and scrolling are queued as input,
 * while console lines and quitting go straight to their owners. Screenshot and state paths collect
 * in two lists until TakeScreenshots and WriteStates empty them.
 */
#include "platform/device/ReplayInput.h"

#include <utility>

#include "platform/console/DebugConsole.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/ScreenState.h"
#include "platform/core/StateProviders.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/input/ReplayTargets.h"
#include "platform/storage/FileWriter.h"

namespace Engine {

float ReplayInput::Height() const {
    return static_cast<float>(runtime_.Service<ScreenState>()->height);
}

// Flips y the opposite way to TouchDown, so the two cancel out: on a screen 720 high, a target at
// y 100 is reported as 620, and a touch at 620 lands on 100 again. On failure x and y are left
// untouched.
bool ReplayInput::Locate(const std::string& target, float* x, float* y, std::string* why) {
    Vector2 point;
    if (!ReplayTargets::Of(runtime_).Resolve(target, &point, why)) return false;
    *x = point.x;
    *y = Height() - point.y;
    return true;
}

void ReplayInput::TouchDown(int id, float x, float y) {
    Input::state().QueueTouch(id, TouchPhase::Began, {x, Height() - y});
}

void ReplayInput::TouchMove(int id, float x, float y) {
    Input::state().QueueTouch(id, TouchPhase::Moved, {x, Height() - y});
}

void ReplayInput::TouchUp(int id) {
    Input::state().QueueTouch(id, TouchPhase::Ended, {});
}

void ReplayInput::KeyDown(const std::string& key) {
    Key(key, true);
}

void ReplayInput::KeyUp(const std::string& key) {
    Key(key, false);
}

void ReplayInput::ConsoleLine(const std::string& line) {
    DebugConsole& console = DebugConsole::Of(runtime_);
    console.SetOpen(true);
    console.SetInput(line);
    console.Submit();
}

void ReplayInput::Quit() {
    runtime_.RequestQuit();
}

void ReplayInput::Scroll(float notches) {
    Input::state().QueueScroll(notches);
}

// Shared by KeyDown and KeyUp; an unknown name is logged and dropped.
void ReplayInput::Key(const std::string& name, bool down) {
    const KeyCode key = KeyCodeFromName(name);
    if (key == KeyCode::None) return Debug::LogWarning("replay: no key named \"" + name + "\"");
    Input::state().QueueKey(key, down);
}

std::vector<std::string> ReplayInput::TakeScreenshots() {
    return std::exchange(shots_, {});
}

// The list is emptied before writing, so a path that fails is not tried again on the next call,
// and one failure does not stop the paths after it.
bool ReplayInput::WriteStates() {
    bool written = true;
    for (const std::string& path : std::exchange(states_, {})) {
        const std::string text =
            StateProviders::Of(runtime_).Snapshot(runtime_.time().frameCount).dump(2) + "\n";
        std::string error;
        if (WriteFileWhole(path, text, &error, {.mode = 0666})) continue;
        Debug::LogError("state: " + error);
        written = false;
    }
    return written;
}

}  // namespace Engine
