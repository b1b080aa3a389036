/*
 * The Input functions read one InputState that lives as a service of the current runtime, and the
 * Screen functions read its ScreenState. The first use of Input creates the state and hooks it
 * into the runtime, and that hook applies the queued device events.
 */
#include "platform/input/Input.h"

#include <memory>

#include "platform/core/Runtime.h"
#include "platform/core/ScreenState.h"

namespace Engine {

namespace Input {
InputState& state() {
    Runtime& runtime = Runtime::Current();
    if (auto* s = runtime.Service<InputState>()) return *s;
    InputState& s = runtime.SetService(std::make_shared<InputState>());
    // The hook is installed together with the service, so it is set once per state. It looks the
    // service up again at each run and holds no pointer to the state.
    runtime.inputHook = [&runtime]() {
        InputState& input = *runtime.Service<InputState>();
        // Input is answered on screen, even by a press that changes nothing else.
        if (input.hasQueuedEvents()) runtime.RequestRedraw();
        // BeginFrame takes the queue, so the check for queued events has to come before it.
        input.BeginFrame(runtime.time().unscaledDeltaTime);
    };
    return s;
}
int touchCount() {
    return static_cast<int>(state().touches().size());
}
Touch GetTouch(int index) {
    const auto& touches = state().touches();
    // An index out of range gives a default Touch, which reads finger 0 in phase Began, so callers
    // should bound the index by touchCount.
    return index >= 0 && index < static_cast<int>(touches.size())
               ? touches[static_cast<size_t>(index)]
               : Touch{};
}
bool touchSupported() {
    return true;
}
bool GetMouseButton(int button) {
    return state().GetMouseButton(button);
}
bool GetMouseButtonDown(int button) {
    return state().GetMouseButtonDown(button);
}
bool GetMouseButtonUp(int button) {
    return state().GetMouseButtonUp(button);
}
Vector2 mousePosition() {
    return state().mousePosition();
}
float GetAxis(const std::string& name) {
    if (name == "Mouse X") return state().mouseDelta().x * 0.1f;
    if (name == "Mouse Y") return state().mouseDelta().y * 0.1f;
    if (name == "Mouse ScrollWheel") return state().scrollDelta() * 0.1f;
    return 0;
}
bool GetKey(KeyCode key) {
    return state().GetKey(key);
}
bool GetKeyDown(KeyCode key) {
    return state().GetKeyDown(key);
}
bool GetKeyUp(KeyCode key) {
    return state().GetKeyUp(key);
}
bool anyKeyDown() {
    return state().anyKeyDown();
}
}  // namespace Input

namespace Screen {
// The runtime must already hold a ScreenState; unlike Input's state(), nothing here creates one.
static ScreenState& S() {
    return *Runtime::Current().Service<ScreenState>();
}
int width() {
    return S().width;
}
int height() {
    return S().height;
}
float dpi() {
    return S().dpi;
}
Rect safeArea() {
    return S().safeArea;
}
}  // namespace Screen

}  // namespace Engine
