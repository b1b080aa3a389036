#pragma once
// What the services' tests share: a run in which a parent has switched the network on, the
// device has a network, and the probe addresses are those of the test's loopback servers.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "platform/net/Reachability.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/testing/Harness.h"
#include "services/CheckInternetService.h"
#include "services/NetworkPermission.h"

namespace ServicesTesting {

using Project::Services::CheckInternetService;

// The remote settings kept from an earlier run, as the service reads them at its start.
inline void KeepProbeAddresses(Engine::Testing::Harness& h, const std::string& addresses) {
    nlohmann::json kept = nlohmann::json::object();
    kept[CheckInternetService::kProbeAddressesKey] = addresses;
    std::ofstream(std::filesystem::path(h.dataDir()) / "RemoteSettings.json") << kept.dump();
}

inline std::string Join(const std::vector<std::string>& addresses) {
    std::string text;
    for (const std::string& a : addresses)
        text += (text.empty() ? "" : " ") + a;
    return text;
}

struct ServiceRun {
    Engine::Testing::Harness h;
    CheckInternetService* service = nullptr;
    int appeared = 0, lost = 0;

    // The service created on first use and started (its first probe goes out in the next frame).
    explicit ServiceRun(const std::vector<std::string>& addresses, bool granted = true) {
        Engine::Network::SetReachabilityOverride(
            Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        if (granted) Engine::PlayerPrefs::SetInt(Project::Services::NetworkPermission::kKey, 1);
        KeepProbeAddresses(h, Join(addresses));
        service = CheckInternetService::Instance();
        service->onInternetConnectionAppear += [this] { ++appeared; };
        service->onInternetConnectionLost += [this] { ++lost; };
        h.Step();
    }
};

}  // namespace ServicesTesting
