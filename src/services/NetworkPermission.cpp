/*
 * Keeps the stored flag and the internet service's life in step: granting creates the service by
 * asking for its instance, withdrawing destroys the object that carries it.
 */
#include "services/NetworkPermission.h"

#include "platform/core/Object.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/CheckInternetService.h"

namespace Project::Services::NetworkPermission {

bool IsGranted() {
    return Engine::PlayerPrefs::GetInt(kKey, 0) == 1;
}

void SetGranted(bool granted) {
    if (granted != IsGranted()) {
        Engine::PlayerPrefs::SetInt(kKey, granted ? 1 : 0);
        Engine::PlayerPrefs::Save();
    }
    if (granted) {
        CheckInternetService::Instance();
    } else if (CheckInternetService::IsAlive()) {
        // Reached only when the service is alive, since Instance() would otherwise create it just
        // to be destroyed.
        Engine::Object::Destroy(CheckInternetService::Instance()->gameObject());
    }
}

void StartServicesIfGranted() {
    if (IsGranted()) CheckInternetService::Instance();
}

}  // namespace Project::Services::NetworkPermission
