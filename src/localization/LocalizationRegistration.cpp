/*
 * Adds the four localization components to the engine's type registry. main calls it once, after
 * the engine's interface types and before it reads the command line, and a std::logic_error thrown
 * here ends the start.
 */
#include "localization/LocalizationRegistration.h"

#include "localization/Localization.h"
#include "localization/LocalizationImage.h"
#include "localization/LocalizationText.h"
#include "localization/LocalizationTextMesh.h"
#include "platform/core/TypeRegistry.h"

namespace Project {

void RegisterLocalizationTypes() {
    Engine::TypeRegistry::AddComponent<Core::Localization::Localization>();
    Engine::TypeRegistry::AddComponent<Core::Localization::LocalizationText>();
    Engine::TypeRegistry::AddComponent<Core::Localization::LocalizationTextMesh>();
    Engine::TypeRegistry::AddComponent<Core::Localization::LocalizationImage>();
}

}  // namespace Project
