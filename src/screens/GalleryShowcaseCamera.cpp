/*
 * Takes a photo through the store and passes the picture on to a popup, checking for free space
 * first so that a full store leads to the limit popup and no shot.
 */
#include "screens/GalleryShowcaseCamera.h"

#include <memory>
#include <string>

#include "photos/ScreenshotsController.h"
#include "platform/render/Camera.h"
#include "screens/PopupPhotoJustTakenView.h"
#include "screens/PopupScreenLimitView.h"
#include "ui/PopupManager.h"

namespace Project::UI {

void GalleryShowcaseCamera::TakePhoto() {
    auto* store = App::ScreenshotsController::Instance();
    PopupManager* popups = PopupManager::Instance();
    if (!store->IsFreeSpace()) {
        if (auto* limit = popups->GetRegisteredPopup<PopupScreenLimitView>()) limit->Show();
        return;
    }
    std::vector<Engine::Ref<Engine::Camera>> cams;
    if (Engine::Camera* main = Engine::Camera::main()) cams.emplace_back(main);
    Engine::Ref<PopupPhotoJustTakenView> taken(
        popups->GetRegisteredPopup<PopupPhotoJustTakenView>());
    // The callback owns the picture: it moves into the popup, or is freed with the unique_ptr if
    // the popup has gone.
    store->TakeScreenshot(
        cams, [taken](const std::string& path, std::unique_ptr<Engine::Texture2D> picture) {
            if (taken) taken->Show(path, std::move(picture));
        });
}

}  // namespace Project::UI
