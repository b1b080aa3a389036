#pragma once
// NotchShade: covers the strip of the screen above the safe area, where a phone's notch sits,
// so that a screenshot taken with `--safe-area` shows what the interface keeps clear of. Its
// object's rectangle (a child of the canvas, drawn by an Image on the same object) is set every
// frame in which the safe area or the screen changed; without a notch the strip has no height.
#include "platform/core/Behaviour.h"
#include "platform/math/Rect.h"

namespace Project::UI::Showcase {

class NotchShade : public Engine::Behaviour {
protected:
    void Update() override;

private:
    Engine::Rect _lastSafeArea{0, 0, 0, 0};
    int _lastHeight = 0;
};

}  // namespace Project::UI::Showcase
