#include "ui/UiRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "ui/CanvasScalerController.h"
#include "ui/GUI_RootPoint.h"
#include "ui/SetCanvasBounds.h"

namespace Project {

void RegisterUiTypes() {
    Engine::TypeRegistry::AddComponent<UI::SetCanvasBounds>();
    Engine::TypeRegistry::AddComponent<UI::CanvasScalerController>();
    Engine::TypeRegistry::AddComponent<UI::GUI_RootPoint>();
}

}  // namespace Project
