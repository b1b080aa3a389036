#pragma once
// NetworkPermission: the parents' switch for the network — the "Social network" toggle of the
// settings screen, behind the parental gate. It is off until a parent turns it on, and while it
// is off nothing of the app may create the internet service or any network client, so the app
// sends no request at all. It is kept as an integer flag (1 on) under kKey in the plain
// key-value store, apart from the settings record.
//
//     if (!Project::Services::NetworkPermission::IsGranted()) return;   // before any request
namespace Project::Services::NetworkPermission {

constexpr const char* kKey = "SocialNetworkEnabled";

bool IsGranted();
// Stores the switch and writes it to disk at once. On starts the internet service; off ends it.
void SetGranted(bool granted);
// For the start-up, once the first scene has loaded: with the switch on, starts the internet
// service; with it off, nothing.
void StartServicesIfGranted();

}  // namespace Project::Services::NetworkPermission
