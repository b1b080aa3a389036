/*
 * Answers whether the machine has a usable network by scanning its interfaces, unless the current
 * run holds a forced answer. The override lives in the run's own state, so it has no effect
 * outside a run.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/core/Runtime.h"

namespace Engine::Network {

namespace {
struct ReachabilityState {
    std::optional<NetworkReachability> forced;
};
}  // namespace

void SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    if (Runtime::HasCurrent())
        Runtime::Current().Statics<ReachabilityState>().forced = reachability;
}

NetworkReachability internetReachability() {
    if (Runtime::HasCurrent())
        if (auto forced = Runtime::Current().Statics<ReachabilityState>().forced) return *forced;
    ifaddrs* list = nullptr;
    // Failing to list the interfaces counts as having no network.
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // An interface can be listed without an address, and its pointer is then null.
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        const bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        // Loopback is always local, so it does not count.
        found = up && !(a->ifa_flags & IFF_LOOPBACK) && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return found ? NetworkReachability::ReachableViaLocalAreaNetwork
                 : NetworkReachability::NotReachable;
}

}  // namespace Engine::Network
