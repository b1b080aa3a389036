#pragma once
// CanvasScalerController: on very tall screens (height at least twice the width) the canvas
// scaler on the same object switches, at the first frame, to scaling by the width, so that the
// layout made for ordinary phones keeps its width. Elsewhere the scaler stays as authored.
#include "platform/core/Behaviour.h"

namespace Project::UI {

class CanvasScalerController : public Engine::Behaviour {
protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Project::UI
