#pragma once
// Input and Screen: the current runtime's input state and screen, as the app reads them.
#include <string>

#include "platform/input/InputState.h"
#include "platform/math/Rect.h"

namespace Engine {

namespace Input {
int touchCount();
Touch GetTouch(int index);
bool touchSupported();
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector2 mousePosition();
// "Mouse X" and "Mouse Y": the pointer's movement this frame (a tenth of its pixels);
// "Mouse ScrollWheel": a tenth per wheel notch. Unknown names read 0.
float GetAxis(const std::string& name);
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
bool anyKeyDown();
// The state itself, for the device layer and the harness that feed it.
InputState& state();
}  // namespace Input

namespace Screen {
int width();
int height();
float dpi();
Rect safeArea();
}  // namespace Screen

}  // namespace Engine
