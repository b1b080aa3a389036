/*
 * Polls the keys on each Update and turns new presses into calls on the current viewer, keeping no
 * state of its own.
 */
#include "painting/ViewerKeyboard.h"

#include "painting/Palette.h"
#include "painting/VV.h"
#include "platform/input/Input.h"

namespace {

constexpr Engine::KeyCode kColourKeys[] = {
    Engine::KeyCode::Alpha1, Engine::KeyCode::Alpha2, Engine::KeyCode::Alpha3,
    Engine::KeyCode::Alpha4, Engine::KeyCode::Alpha5, Engine::KeyCode::Alpha6,
    Engine::KeyCode::Alpha7, Engine::KeyCode::Alpha8, Engine::KeyCode::Alpha9};

}  // namespace

void ViewerKeyboard::Update() {
    VV* vv = VV::Current();
    if (!vv) return;
    if (Engine::Input::GetKeyDown(Engine::KeyCode::C))
        vv->ChangeCameraMode(vv->CamRotateMode == VV::CameraRotateMode::Orbital
                                 ? VV::CameraRotateMode::Plane
                                 : VV::CameraRotateMode::Orbital);
    // ResetSelectedObject leaves -1 here, so colour and layer keys do nothing until a part is
    // selected.
    if (vv->selectIndex < 0) return;
    const auto colours = Palette::Colours();
    // Stops at the shorter of the two lists: with six colours, keys 7 to 9 do nothing.
    for (size_t i = 0; i < std::size(kColourKeys) && i < colours.size(); ++i)
        if (Engine::Input::GetKeyDown(kColourKeys[i])) vv->SetColor(colours[i]);
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Tab)) {
        // GetLayerCount gives the number of the part's last layer.
        const int layers = vv->GetLayerCount() + 1;
        // With last layer 2, `layers` is 3, and stepping on from layer 2 gives 3 % 3 = 0.
        vv->SetLayer((vv->LayerSelect + 1) % layers);
    }
}
