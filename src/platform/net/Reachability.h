#pragma once
// Reachability: whether the device has a network it could reach the internet through. It says
// nothing about whether a given server answers (the internet service probes for that).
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
}  // namespace Network

}  // namespace Engine
