// Stand-ins for the camera and selection work until it lands: just enough for the viewer to
// start, show a character and run its colouring each frame.
#include "painting/VV.h"

void VV::Update() {
    if (!CurentCharacter) return;
    if (selectIndex >= 0) ItemSonarBlink();
    CheckWin();
}

void VV::ResetSelectedObject() {
    if (selectOldIndex < 0) return;
    SelectObjects = nullptr;
    selectIndex = -1;
    selectOldIndex = -2;
    RippleStates.ResetState(0);
}

void VV::setSelectMatrix(bool) {}

Engine::Routine VV::UpdateFov() {
    co_await Engine::NextFrame{};
}
