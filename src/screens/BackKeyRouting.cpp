/*
 * Turns one back press into at most one action. An open popup consumes the press; otherwise the
 * else-if chain stops at the first shown screen, so its order decides when several are active.
 */
#include "screens/BackKeyRouting.h"

#include "platform/core/GameObject.h"
#include "screens/GalleryController.h"
#include "screens/LibraryController.h"
#include "screens/MainMenuView.h"
#include "screens/PaintingController.h"
#include "screens/SettingsController.h"
#include "ui/PopupManager.h"

namespace Project::UI {

namespace {

// Its own active flag, whatever its parents'.
bool Shown(const Engine::Component* screen) {
    // A null screen counts as not shown, so the calls below never use a null pointer.
    return screen && screen->gameObject()->activeSelf();
}

}  // namespace

void RouteBackKey(const MainMenuView& screens) {
    if (PopupManager::IsAlive() && PopupManager::Instance()->IsShowing()) {
        PopupManager::Instance()->CloseCurrentPopup();
        return;
    }
    if (PaintingController* painting = screens.UIPaintingController.get(); Shown(painting)) {
        // The gallery's cast gives null for another type, which Shown rejects, and the chain moves
        // on.
        painting->OnBtnMenu(true);
    } else if (auto* gallery = dynamic_cast<GalleryController*>(screens.UIGalleryController.get());
               Shown(gallery)) {
        gallery->OnBtnBack();
    } else if (LibraryController* library = screens.UILibraryController.get(); Shown(library)) {
        library->OnBtnBack();
    } else if (SettingsController* settings = screens.UISettingsController.get(); Shown(settings)) {
        settings->OnBtnBack();
    }
}

}  // namespace Project::UI
