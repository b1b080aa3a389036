/*
 * Clears the menu's loading flag and hides its loading view before asking it for the painting
 * screen; without a menu in the scene it does nothing.
 */
#include "screens/TryoutScreens.h"

#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"
#include "screens/LoadingView.h"
#include "screens/MainMenuController.h"

namespace Project::UI {

void OpenPaintingForTryout() {
    auto* menu = Engine::FindObjectOfType<MainMenuController>();
    if (!menu) return;
    menu->loading = false;
    if (menu->View() && menu->View()->UILoadingView)
        menu->View()->UILoadingView->gameObject()->SetActive(false);
    menu->ShowPainting();
}

}  // namespace Project::UI
