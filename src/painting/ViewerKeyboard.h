#pragma once
// ViewerKeyboard: painting from the keyboard, for children and helpers who do not use a pointer
// to pick colours. Keys 1 to 9 paint the selected part's current layer with the first nine
// palette colours; Tab steps to the part's next colour layer, after its last back to the first;
// C switches the camera mode (orbit, or turn and raise), as the painting screen's button does.
// Works on the live viewer (VV::Current()); with no part selected only C does anything.
#include "platform/core/Behaviour.h"

class ViewerKeyboard : public Engine::Behaviour {
public:
    using OnePerObject = ViewerKeyboard;

protected:
    void Update() override;
};
