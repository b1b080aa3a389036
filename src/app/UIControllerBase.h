#pragma once
// UIControllerBase: what every screen controller is, whatever its view, so that tools can ask
// which screens are shown (the active, enabled controllers) without knowing their view types.
#include "platform/core/Behaviour.h"

namespace Project::UI {

class UIControllerBase : public Engine::Behaviour {
protected:
    UIControllerBase() = default;
};

}  // namespace Project::UI
