#pragma once
// VisibleControls: the controls a person could see now, as the replay's `tap-on` and `state`
// find them. The active objects of every loaded scene are walked (disabled behaviours skipped);
// each component that is a Control and reports a rectangle on screen is listed, in reading
// order: top to bottom by the top edge of its rectangle, then left to right, then in hierarchy
// order. Its rectangle is the part that the enabled RectMask2Ds above it leave shown; a control
// they clip away entirely (a tile scrolled out of its view) is not listed. An interface control
// under another graphic at its centre (a popup's backdrop) is listed but not interactable.
#include <vector>

#include "platform/math/Rect.h"
#include "platform/ui/Control.h"

namespace Engine {
class Runtime;
}

namespace Engine::UI {

struct VisibleControl {
    const Control* control = nullptr;
    std::vector<ControlBinding> bindings;
    Rect rect;  // screen pixels from the bottom left
    bool interactable = false;
};

std::vector<VisibleControl> FindVisibleControls(Runtime& runtime);

// A rectangle from the bottom left as [x, y, w, h] from the top left of a screen `height` high.
Rect FromTopLeft(const Rect& rect, int height);

}  // namespace Engine::UI
