/*
 * Enters the data module's types in the type registry, with separate calls for components and
 * assets.
 */
#include "data/DataRegistration.h"

#include "data/DefaultSettingsPreset.h"
#include "data/ElementType.h"
#include "data/ModelPreset.h"
#include "data/ModelsMenuPreset.h"
#include "data/PrefsData.h"
#include "data/PresetsData.h"
#include "platform/core/TypeRegistry.h"

namespace Project {

void RegisterDataTypes() {
    Engine::TypeRegistry::AddComponent<Core::PrefsData>();
    Engine::TypeRegistry::AddComponent<Core::PresetsData>();
    Engine::TypeRegistry::AddComponent<Core::ElementType>();
    // JSON::Populate looks asset types up in this registry and throws for one it cannot find or
    // create.
    Engine::TypeRegistry::AddAsset<Core::ModelsMenuPreset>();
    Engine::TypeRegistry::AddAsset<Core::DefaultSettingsPreset>();
    Engine::TypeRegistry::AddAsset<Core::ModelPreset>();
}

}  // namespace Project
