#include "ui/UiRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "ui/PopupManager.h"
#include "ui/PopupParentalControlView.h"
#include "ui/ToggleButton.h"

namespace Project {

void RegisterUiTypes() {
    Engine::TypeRegistry::AddComponent<UI::PopupManager>();
    Engine::TypeRegistry::AddComponent<UI::PopupParentalControlView>();
    Engine::TypeRegistry::AddComponent<UI::ToggleButton>();
}

}  // namespace Project
