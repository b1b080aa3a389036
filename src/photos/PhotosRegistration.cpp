/*
 * Adds the photo module's three component types to the engine's type registry; it creates no
 * component itself, so it only has to run once.
 */
#include "photos/PhotosRegistration.h"

#include "photos/BlurredBackground.h"
#include "photos/RTManager.h"
#include "photos/ScreenshotsController.h"
#include "platform/core/TypeRegistry.h"

namespace Project {

void RegisterPhotosTypes() {
    Engine::TypeRegistry::AddComponent<::UI::BlurredBackground::BlurredBackground>();
    Engine::TypeRegistry::AddComponent<::UI::BlurredBackground::RTManager>();
    Engine::TypeRegistry::AddComponent<App::ScreenshotsController>();
}

}  // namespace Project
