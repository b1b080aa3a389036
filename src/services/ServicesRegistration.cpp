/*
 * Adds the internet service and the network toggle's component to the type registry, through which
 * scene files find them.
 */
#include "services/ServicesRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "services/CheckInternetService.h"
#include "services/SocialSwitch.h"

namespace Project {

void RegisterServicesTypes() {
    Engine::TypeRegistry::AddComponent<Services::CheckInternetService>();
    Engine::TypeRegistry::AddComponent<Services::SocialSwitch>();
}

}  // namespace Project
