/*
 * Adds the screens' views, controllers and list items to the engine's type registry, one call per
 * class, then hands over to the gallery's own registration. A new component that scene or prefab
 * files name needs a line here as well as its header above.
 */
#include "screens/ScreensRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "screens/GalleryRegistration.h"
#include "screens/LibraryController.h"
#include "screens/LibraryItem.h"
#include "screens/LoadingView.h"
#include "screens/LobbyController.h"
#include "screens/MainMenuController.h"
#include "screens/ModelItem.h"
#include "screens/PaintingController.h"
#include "screens/PopupPaintingExitView.h"
#include "screens/PopupPaintingRevertView.h"
#include "screens/RowOrGrid.h"
#include "screens/SelectMenuController.h"
#include "screens/SettingsController.h"

namespace Project {

void RegisterScreenTypes() {
    // These calls take the classes as template arguments, so their full definitions must be in
    // sight. SettingsView, for one, has no include of its own and comes in through
    // SettingsController.h.
    Engine::TypeRegistry::AddComponent<UI::MainMenuView>();
    Engine::TypeRegistry::AddComponent<UI::MainMenuController>();
    Engine::TypeRegistry::AddComponent<UI::LoadingView>();
    Engine::TypeRegistry::AddComponent<UI::LobbyView>();
    Engine::TypeRegistry::AddComponent<UI::LobbyController>();
    Engine::TypeRegistry::AddComponent<UI::LibraryView>();
    Engine::TypeRegistry::AddComponent<UI::LibraryController>();
    Engine::TypeRegistry::AddComponent<UI::LibraryItem>();
    Engine::TypeRegistry::AddComponent<UI::RowOrGrid>();
    Engine::TypeRegistry::AddComponent<UI::ModelItem>();
    Engine::TypeRegistry::AddComponent<UI::SelectMenuController>();
    Engine::TypeRegistry::AddComponent<UI::PaintingView>();
    Engine::TypeRegistry::AddComponent<UI::PaintingController>();
    Engine::TypeRegistry::AddComponent<UI::PopupPaintingExitView>();
    Engine::TypeRegistry::AddComponent<UI::PopupPaintingRevertView>();
    Engine::TypeRegistry::AddComponent<UI::SettingsView>();
    Engine::TypeRegistry::AddComponent<UI::SettingsController>();
    // The gallery keeps its own list, so its components are added there and not above.
    RegisterGalleryTypes();
}

}  // namespace Project
