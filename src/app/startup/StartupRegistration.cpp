/*
 * Adds AppData to the type registry, so that scene files can name it.
 */
#include "app/startup/StartupRegistration.h"

#include "app/startup/AppData.h"
#include "platform/core/TypeRegistry.h"

namespace Project {

void RegisterStartupTypes() {
    Engine::TypeRegistry::AddComponent<App::AppData>();
}

}  // namespace Project
