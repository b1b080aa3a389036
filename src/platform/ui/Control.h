#pragma once
// Control: what a pressable element (a button, toggle, slider, a 3D button) tells the tools that
// drive and inspect the app without pixel positions: the replay's `tap-on` and `state`. A
// component that is a control also derives from Control; the tools find controls by walking the
// scene's active objects.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Rect.h"

namespace Engine::UI {

struct ControlBinding {
    std::string handler;  // "Type.Method", e.g. "PopupParentalControlView.OnBtnNumber"
    std::optional<std::string>
        argument;  // the bound argument as text ("7", "true"); none without one
};

class Control {
public:
    virtual ~Control() = default;

    // The handlers a press of this control calls, in the order it calls them.
    virtual std::vector<ControlBinding> ControlBindings() const = 0;
    // The control's rectangle on screen, pixels from the bottom left. False while it cannot be
    // seen (inactive, fully transparent, or off screen), so that tools never press hidden controls.
    virtual bool ControlScreenRect(Rect* rect) const = 0;
    // Whether a press would be taken now (interactable, not blocked by a canvas group).
    virtual bool ControlInteractable() const = 0;
};

}  // namespace Engine::UI
