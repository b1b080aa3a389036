/*
 * Keeps a flag of whether the internet answers, by fetching one address at a time. Polling starts
 * a Probe when the interval has passed or a check is forced; Probe hands its outcome to
 * ProbeEnded, which sets the flag, raises an event on a change and after a failure moves to the
 * next address. CheckInternet answers at once from the flag and can only bring the next probe
 * forward. Remote settings can replace the address list while all this runs.
 */
#include "services/CheckInternetService.h"

#include <algorithm>
#include <sstream>

#include "platform/console/DebugConsole.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/StateProviders.h"
#include "platform/core/Time.h"
#include "platform/device/RemoteSettings.h"
#include "platform/net/Reachability.h"
#include "platform/net/RedactedAddress.h"
#include "platform/net/WebRequest.h"
#include "services/NetworkPermission.h"

namespace Project::Services {

namespace {

constexpr const char* kCommand = "showInternetStatus";
constexpr float kForcedTimeout = 2;
constexpr float kTimeout = 5;

std::string Usage() {
    return "For enable output status of Connection enter: \"showInternetStatus 1\" \n"
           "For disable output status of Connection enter: \"showInternetStatus 0\" ";
}

bool IsWebAddress(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

}  // namespace

void CheckInternetService::OnCreate() {
    networksUrl.assign(kDefaultProbeAddresses.begin(), kDefaultProbeAddresses.end());
    // The provider and the command below capture this, so OnReleaseResource has to take both out
    // again.
    Engine::StateProviders::Of(Engine::Runtime::Current())
        .Set("internet", [this]() -> std::optional<Engine::StateProviders::Json> {
            return Engine::StateProviders::Json{{"available", _isInternetAvailable},
                                                {"address", urlIndex}};
        });
    std::string error;
    if (!Engine::DebugConsole::Of(Engine::Runtime::Current())
             .RegisterCommand(
                 kCommand, "Show Internet Status",
                 [this](const std::vector<std::string>& words) {
                     return CMDShowInternetStatus(words);
                 },
                 &error))
        Engine::Debug::LogWarning("CheckInternetService: " + error);
}

void CheckInternetService::Start() {
    LoadAddresses();
    Engine::RemoteSettings::Updated() +=
        Engine::Action<bool, bool, int>(this, &CheckInternetService::OnRemoteSettings);
    _listening = true;
    const int last = std::max(0, int(networksUrl.size()) - 2);
    urlIndex = std::uniform_int_distribution<int>(0, last)(_random);
    StartCoroutine(Polling());
    // Polling counts its interval from its own start; this flag spares the first probe that wait.
    _forceCheck = true;
}

void CheckInternetService::OnReleaseResource() {
    // Switched off (or gone with the run): the probe in flight goes no further.
    if (_probe && !_probe->isDone()) _probe->Abort();
    _probe.reset();
    if (!Engine::Runtime::HasCurrent()) return;
    Engine::StateProviders::Of(Engine::Runtime::Current()).Remove("internet");
    if (auto* console = Engine::DebugConsole::Find(Engine::Runtime::Current()))
        console->UnregisterCommand(kCommand);
    // Only if subscribed: asking for the event starts the remote settings, and their fetch.
    if (_listening)
        Engine::RemoteSettings::Updated() -=
            Engine::Action<bool, bool, int>(this, &CheckInternetService::OnRemoteSettings);
}

void CheckInternetService::CheckInternet(std::function<void()> OnSuccess,
                                         std::function<void()> OnFail, bool isForceCheck) {
    _forceCheck = isForceCheck;
    if (Engine::Network::internetReachability() != Engine::NetworkReachability::NotReachable) {
        // Probe compares against timeout on each pass, so a change here also reaches a probe
        // already running.
        timeout = _forceCheck ? kForcedTimeout : kTimeout;
        if (_isInternetAvailable) {
            if (OnSuccess) OnSuccess();
            return;
        }
    } else {
        // With no network the flag drops without waiting for a probe, and the next one is forced
        // with the short limit.
        _isInternetAvailable = false;
        _forceCheck = true;
        timeout = kForcedTimeout;
    }
    // Also reached with a network up while the flag is false; the callback runs at once, without
    // waiting for a new probe.
    if (OnFail) OnFail();
}

std::string CheckInternetService::CMDShowInternetStatus(const std::vector<std::string>& args) {
    if (args.size() < 2) return Usage();
    if (args[1] == "1") {
        showconnectionStatus = true;
        return "showconnectionStatus set to true";
    }
    if (args[1] == "0") {
        showconnectionStatus = false;
        return "showconnectionStatus set to false";
    }
    return "ERROR!!!\nUsage: " + Usage();
}

Engine::Routine CheckInternetService::Polling() {
    float lastCheck = Engine::Time::realtimeSinceStartup();
    for (;;) {
        const bool due = Engine::Time::realtimeSinceStartup() - lastCheck > _checkInterval;
        // The parents' switch is asked at every probe: turned off, nothing more goes out.
        if ((due || _forceCheck) && !_pingInWork && NetworkPermission::IsGranted()) {
            lastCheck = Engine::Time::realtimeSinceStartup();
            // A forced check is used up only when a probe starts, so one asked for during a probe
            // or without permission stays pending, unless a later CheckInternet resets it.
            _forceCheck = false;
            StartCoroutine(Probe());
        }
        co_await Engine::NextFrame{};
    }
}

Engine::Routine CheckInternetService::Probe() {
    const float started = Engine::Time::realtimeSinceStartup();
    // Polling starts no probe while this is set, so each way out of the coroutine has to pass
    // through ProbeEnded, which clears it.
    _pingInWork = true;
    if (networksUrl.empty()) {
        ProbeEnded(false);
        co_return;
    }
    // The list may have shrunk since the index was set: index 3 with two addresses left becomes 1.
    urlIndex = std::clamp(urlIndex, 0, int(networksUrl.size()) - 1);
    auto request = Engine::WebRequest::Get(networksUrl[urlIndex]);
    request->maxResponseBytes = kMaxProbeBytes;
    // Kept as a member so that OnReleaseResource can abort it in flight.
    _probe = request;
    request->SendWebRequest();
    for (;;) {
        // Success is tested before the time limit, so an answer found in the same pass as the
        // timeout still counts.
        if (request->isDone() && request->result() == Engine::WebRequestResult::Success) {
            ProbeEnded(true);
            co_return;
        }
        if (request->isDone() || Engine::Time::realtimeSinceStartup() - started > timeout) {
            request->Abort();
            ProbeEnded(false);
            co_return;
        }
        co_await Engine::EndOfFrame{};
    }
}

void CheckInternetService::ProbeEnded(bool succeeded) {
    _pingInWork = false;
    if (succeeded) {
        // Events mark changes only: a second success in a row raises nothing.
        if (!_isInternetAvailable) {
            _isInternetAvailable = true;
            RaiseAppear();
        }
        return;
    }
    if (_isInternetAvailable) {
        _isInternetAvailable = false;
        RaiseLost();
    }
    // Only a failure moves on, so a working address stays in use; of three, index 2 wraps to 0.
    // The check avoids a modulo by zero.
    if (!networksUrl.empty()) urlIndex = (urlIndex + 1) % int(networksUrl.size());
}

void CheckInternetService::RaiseAppear() {
    // The console switch governs only the log line; listeners hear of the change either way.
    if (showconnectionStatus)
        Engine::Debug::LogWarning(
            "CheckInternetService::OnInternetConnectionAppear Internet connection appear");
    onInternetConnectionAppear.Invoke();
}

void CheckInternetService::RaiseLost() {
    if (showconnectionStatus)
        Engine::Debug::LogWarning(
            "CheckInternetService::OnInternetConnectionAppear Internet connection was lost");
    onInternetConnectionLost.Invoke();
}

void CheckInternetService::LoadAddresses() {
    const std::string text = Engine::RemoteSettings::GetString(kProbeAddressesKey, "");
    // An update that left the setting as it was changes nothing (and warns of nothing again).
    if (_addressesRead && text == _addressesText) return;
    _addressesRead = true;
    _addressesText = text;
    std::vector<std::string> addresses;
    std::istringstream words(text);
    // The setting is split at white space, and a bad word costs only itself.
    for (std::string address; words >> address;) {
        if (IsWebAddress(address))
            addresses.push_back(address);
        else
            Engine::Debug::LogWarning("CheckInternetService: ignored the probe address \"" +
                                      Engine::RedactedAddress(address).substr(0, 80) +
                                      "\" (not an http or https address)");
    }
    // A setting with no usable address brings the defaults back.
    if (addresses.empty())
        addresses.assign(kDefaultProbeAddresses.begin(), kDefaultProbeAddresses.end());
    networksUrl = std::move(addresses);
}

void CheckInternetService::OnRemoteSettings(bool, bool, int) {
    LoadAddresses();
}

}  // namespace Project::Services
