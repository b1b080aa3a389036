#include "ui/UiRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "ui/FPSDisplay.h"

namespace Project {

void RegisterUiTypes() {
    Engine::TypeRegistry::AddComponent<UI::FPSDisplay>();
}

}  // namespace Project
