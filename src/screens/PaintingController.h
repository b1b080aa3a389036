#pragma once
// PaintingController: the screen in front of the painting viewer while a character is shown.
// This is the screen's frame: it tells the viewer it is in front, keeps the palette's open state
// and CloseTime for it, and its menu button leaves for the library (viewer reset, character
// hidden, menu music). The palette's colours, the exit question and the tutorial steps of the
// painting itself are not part of it: OnBtnMenu leaves at once whatever its argument.
//
// Scene fields: `_view` (PaintingView), `CloseTime`.
#include "app/UIController.h"
#include "painting/PaintingScreen.h"
#include "screens/PaintingView.h"

namespace Project::UI {

class PaintingController : public UIController<PaintingView>, public PaintingScreen {
public:
    bool IsPaletteOpen() const override;
    float CloseTime() const override { return _closeTime; }
    void OnBtnOpenPalette() override;
    void OnBtnClosePalette() override;
    // Hides this screen, resets the viewer's selection and colours, hides the character and the
    // palette, shows the library and starts the menu music.
    void OnBtnMenu(bool isShowPopup);

    template <class V>
    void Reflect(V& v) {
        UIController<PaintingView>::Reflect(v);
        v.Field("CloseTime", _closeTime);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("OnBtnMenu", &PaintingController::OnBtnMenu);
        m.Method("OnBtnOpenPalette", &PaintingController::OnBtnOpenPalette);
        m.Method("OnBtnClosePalette", &PaintingController::OnBtnClosePalette);
    }

protected:
    void _OnEnable() override;

private:
    ::VV* Viewer() const;

    float _closeTime = 0;
};

}  // namespace Project::UI
