/*
 * Sets the parental gate by platform, then keeps it in step with the remote settings until the
 * component is destroyed.
 */
#include "app/startup/AppData.h"

#include "platform/device/PlatformFacts.h"
#include "platform/device/RemoteSettings.h"

namespace Project::App {

AppData::AppData() : IsParentalControl(!Engine::PlatformFacts::RunsOnAndroid()) {}

void AppData::Awake() {
    Engine::RemoteSettings::Updated() +=
        Engine::Action<bool, bool, int>(this, &AppData::HandleRemoteSettings);
}

void AppData::OnReleaseResource() {
    // The service outlives this component.
    if (Engine::Runtime::HasCurrent())
        Engine::RemoteSettings::Updated() -=
            Engine::Action<bool, bool, int>(this, &AppData::HandleRemoteSettings);
}

void AppData::HandleRemoteSettings(bool, bool, int) {
    if (Engine::PlatformFacts::RunsOnAndroid()) return;
    IsParentalControl = Engine::RemoteSettings::GetBool("ParentalControl", true);
}

}  // namespace Project::App
