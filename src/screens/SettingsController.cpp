#include "screens/SettingsController.h"

#include "platform/core/GameObject.h"
#include "screens/MainMenuController.h"

namespace Project::UI {

void SettingsController::OnBtnBack() {
    gameObject()->SetActive(false);
    if (View() && View()->UIMainMenuController) View()->UIMainMenuController->ShowLobby();
}

}  // namespace Project::UI
