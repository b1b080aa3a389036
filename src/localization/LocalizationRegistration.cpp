#include "localization/LocalizationRegistration.h"

#include "localization/Localization.h"
#include "platform/core/TypeRegistry.h"

namespace Project {

void RegisterLocalizationTypes() {
    Engine::TypeRegistry::AddComponent<Core::Localization::Localization>();
}

}  // namespace Project
