#pragma once
// BackKeyClosesPopup: the back key (Escape, the device's back button) closes the popup opened
// last, so pressing it again closes the one below. The popups themselves do not listen for the
// key; a scene that shows popups without a screen that routes the key puts this on any object.
#include "platform/core/Behaviour.h"

namespace Project::UI::Showcase {

class BackKeyClosesPopup : public Engine::Behaviour {
protected:
    void Update() override;
};

}  // namespace Project::UI::Showcase
