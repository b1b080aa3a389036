/*
 * Adds the component classes of the gallery screen, its showcase and the photo popups to the
 * engine's type registry in a single call.
 */
#include "screens/GalleryRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "screens/GaleryItem.h"
#include "screens/GalleryController.h"
#include "screens/GalleryPreviewSwipe.h"
#include "screens/GalleryShowcaseCamera.h"
#include "screens/GalleryView.h"
#include "screens/PopupPhotoDeleteView.h"
#include "screens/PopupPhotoJustTakenView.h"
#include "screens/PopupScreenLimitView.h"

namespace Project {

// A new component for these screens needs its own line here and its header above, since
// AddComponent takes the class itself as the template argument. Run this before loading a scene
// that uses them.
void RegisterGalleryTypes() {
    Engine::TypeRegistry::AddComponent<UI::GaleryItem>();
    Engine::TypeRegistry::AddComponent<UI::GalleryView>();
    Engine::TypeRegistry::AddComponent<UI::GalleryController>();
    Engine::TypeRegistry::AddComponent<UI::GalleryPreviewSwipe>();
    Engine::TypeRegistry::AddComponent<UI::GalleryShowcaseCamera>();
    Engine::TypeRegistry::AddComponent<UI::PopupPhotoDeleteView>();
    Engine::TypeRegistry::AddComponent<UI::PopupPhotoJustTakenView>();
    Engine::TypeRegistry::AddComponent<UI::PopupScreenLimitView>();
}

}  // namespace Project
