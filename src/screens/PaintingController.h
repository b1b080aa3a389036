#pragma once
// PaintingController: the screen in front of the painting viewer while a character is shown —
// the palette with its layer toggles, the buttons (menu, revert, photo, camera mode,
// background, win animation) and the first-run tutorial that leads the child through selecting
// the tutorial part, a colour on layer 0, a colour on layer 1, the confirm button and a turn of
// the camera. Every tutorial step is saved as it is made, so a child who leaves half-way comes
// back to the same step.
//
// The tutorial's pointer checks, run whenever the palette opens or closes:
//   closed: a colour still to do → the hand points at the tutorial part (following it while the
//           camera moves); both done → the swipe hint shows and the camera may turn;
//   open:   colour 1 to do → its dot glows and the hand points at it; colour 2 to do → layer
//           toggle 1 glows and is pointed at; both done → the confirm button.
// Choosing a layer moves the glow and the hand on between the toggle and the dot the step
// asks for. Until the tutorial ends the revert, photo, camera and background buttons are off.
//
// Leaving (menu, or the back key) asks the exit question only when the painting differs from
// what is stored; revert always asks first. The stored record changes only through the exit
// question's yes.
//
// Scene fields: `_view` (PaintingView), `CloseTime`, `CamRotateMode`.
#include <cstdint>

#include "app/UIController.h"
#include "painting/PaintingScreen.h"
#include "painting/VV.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "screens/PaintingView.h"

namespace Project::UI {

class PaintingController : public UIController<PaintingView>, public PaintingScreen {
public:
    ::VV::CameraRotateMode CamRotateMode = ::VV::CameraRotateMode::Orbital;

    bool IsPaletteOpen() const override;
    float CloseTime() const override { return _closeTime; }

    // A part was selected: the palette opens with one toggle per layer of the part.
    void OnBtnOpenPalette() override;
    // The close or confirm button, or the part tapped again: the selection is let go and the
    // palette closes, back on layer 0.
    void OnBtnClosePalette() override;
    // A palette dot: paints the selected part's current layer with the dot's colour.
    void SetColor(Engine::UI::Image* image);
    // A layer toggle (0 to 4).
    void SetLayer(int Layer);
    // The menu button and the back key (true: ask first when the painting changed); the exit
    // question's yes (false). Leaving resets the viewer and shows the library.
    void OnBtnMenu(bool isShowPopup);
    // The revert button (true: ask first); the revert question's yes (false): every part back
    // to its unpainted colours. The stored painting is left as it is.
    void OnBtnReset(bool isShowPopup);
    // A photo when the store has room, else the limit popup.
    void OnBtnTakeScreenShot();
    // Orbital ↔ Plane.
    void OnBtnChangeCameraMode();
    void OnBtnChangeBack();
    void OnBtnPlayWinAnim();

    template <class V>
    void Reflect(V& v) {
        UIController<PaintingView>::Reflect(v);
        v.Field("CloseTime", _closeTime);
        v.Field("CamRotateMode", CamRotateMode);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("SetColor", &PaintingController::SetColor);
        m.Method("SetLayer", &PaintingController::SetLayer);
        m.Method("OnBtnMenu", &PaintingController::OnBtnMenu);
        m.Method("OnBtnReset", &PaintingController::OnBtnReset);
        m.Method("OnBtnOpenPalette", &PaintingController::OnBtnOpenPalette);
        m.Method("OnBtnClosePalette", &PaintingController::OnBtnClosePalette);
        m.Method("OnBtnTakeScreenShot", &PaintingController::OnBtnTakeScreenShot);
        m.Method("OnBtnChangeCameraMode", &PaintingController::OnBtnChangeCameraMode);
        m.Method("OnBtnChangeBack", &PaintingController::OnBtnChangeBack);
        m.Method("OnBtnPlayWinAnim", &PaintingController::OnBtnPlayWinAnim);
    }

protected:
    void OnCreate() override;
    void _OnEnable() override;
    void OnUpdate() override;
    void LateUpdate() override;

private:
    ::VV* Viewer() const;
    static bool TutorialEnded();
    void EndTutorial();
    void SetButtonsInteractable(bool interactable);
    void ShowCameraModeIcons();
    // Toggle 0 on and the others off, all hidden with their row.
    void ResetLayerToggles();
    // Each shown toggle's swatch takes its layer's colour on the selected part.
    void RefreshLayerSwatches();
    void CheckTutorialPointerForClosedPalette();
    void CheckTutorialPointerForOpenPalette();
    void PointAt(const Engine::GameObject* target);
    void PointAt(const Engine::Vector3& position);

    float _closeTime = 0;
    // The widget the tutorial's hand points at, followed as the canvas lays it out.
    Engine::Ref<Engine::Transform> _pointedAt;
    float _screenshotShownAt = 0;
    bool tutorialNeedCheckCamMoving = false;
    std::uint8_t tutorHack = 0;
};

}  // namespace Project::UI
