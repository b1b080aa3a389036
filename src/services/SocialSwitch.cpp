/*
 * Ties the toggle to the stored flag both ways: showing it reads the flag, a change writes it.
 */
#include "services/SocialSwitch.h"

#include "services/NetworkPermission.h"

namespace Project::Services {

void SocialSwitch::OnToggleSocialNetwork(bool isOn) {
    NetworkPermission::SetGranted(isOn);
}

void SocialSwitch::OnEnable() {
    if (toggle) toggle->SetIsOnWithoutNotify(NetworkPermission::IsGranted());
}

}  // namespace Project::Services
