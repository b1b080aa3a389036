#include "ui/UiRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "ui/ButtonNew.h"
#include "ui/CanvasScalerController.h"
#include "ui/FPSDisplay.h"
#include "ui/GUI_RootPoint.h"
#include "ui/PopupManager.h"
#include "ui/PopupParentalControlView.h"
#include "ui/SetCanvasBounds.h"
#include "ui/ToggleButton.h"

namespace Project {

void RegisterUiTypes() {
    Engine::TypeRegistry::AddComponent<UI::FPSDisplay>();
    Engine::TypeRegistry::AddComponent<UI::PopupManager>();
    Engine::TypeRegistry::AddComponent<UI::PopupParentalControlView>();
    Engine::TypeRegistry::AddComponent<UI::ToggleButton>();
    Engine::TypeRegistry::AddComponent<UI::ButtonNew>();
    Engine::TypeRegistry::AddComponent<UI::SetCanvasBounds>();
    Engine::TypeRegistry::AddComponent<UI::CanvasScalerController>();
    Engine::TypeRegistry::AddComponent<UI::GUI_RootPoint>();
}

}  // namespace Project
