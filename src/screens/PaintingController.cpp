#include "screens/PaintingController.h"

#include "audio/MusicController.h"
#include "painting/VV.h"
#include "platform/core/Time.h"
#include "screens/MainMenuController.h"

namespace Project::UI {

::VV* PaintingController::Viewer() const {
    return View() && View()->CharacterModel ? View()->CharacterModel.get() : ::VV::Current();
}

bool PaintingController::IsPaletteOpen() const {
    return View() && View()->Palette && View()->Palette->activeInHierarchy();
}

void PaintingController::OnBtnOpenPalette() {
    if (View() && View()->Palette) View()->Palette->SetActive(true);
}

void PaintingController::OnBtnClosePalette() {
    if (::VV* viewer = Viewer()) viewer->ResetSelectedObject();
    if (View() && View()->Palette) View()->Palette->SetActive(false);
    _closeTime = Engine::Time::time();
}

void PaintingController::OnBtnMenu(bool isShowPopup) {
    gameObject()->SetActive(false);
    if (::VV* viewer = Viewer()) {
        viewer->ResetSelectedObject();
        viewer->ResetColors(false);
        viewer->HideCharacters();
    }
    if (View() && View()->Palette) View()->Palette->SetActive(false);
    if (View() && View()->UIMainMenuController) View()->UIMainMenuController->ShowLibrary();
    if (Core::MusicController::IsAlive()) Core::MusicController::Instance()->PlayMenuMusic();
}

void PaintingController::_OnEnable() {
    // The viewer asks the screen in front about its palette; a scene that names none gets this.
    if (::VV* viewer = Viewer(); viewer && !viewer->UIPaintingController)
        viewer->UIPaintingController = this;
    _closeTime = Engine::Time::time();
}

}  // namespace Project::UI
