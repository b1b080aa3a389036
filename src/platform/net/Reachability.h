#pragma once
// Reachability: whether the device has a network it could reach the internet through. It says
// nothing about whether a given server answers (the internet service probes for that).
#include <optional>

namespace Engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

namespace Network {
// On a desktop: a local-area network when any interface other than loopback is up with an
// address.
NetworkReachability internetReachability();
// What internetReachability reports for the rest of the current run instead of the device's
// answer (a test of an offline device); nullopt asks the device again.
void SetReachabilityOverride(std::optional<NetworkReachability> reachability);
}  // namespace Network

}  // namespace Engine
