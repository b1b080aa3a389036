#pragma once
// CheckInternetService: a cached answer to whether the internet is reachable, kept by probing a
// list of public addresses (a setting) in turn, one HTTP GET at a time, every couple of seconds.
// Features that need the network ask before they start:
//
//     CheckInternetService::Instance()->CheckInternet([this] { Go(); }, [this] { Offline(); },
//                                                     false);
//
// The answer is the cached one, given at once; the call only tunes the next probe. The service
// exists only once something asks for it: nothing here runs, and no request is sent, before that.
// It registers the debug-console command "showInternetStatus", which switches on or off the
// logging of connection changes.
//
// Probing: every `_checkInterval` seconds of real time (or at once when a check forced it) one
// GET goes to `networksUrl[urlIndex]`. An answer without error makes the connection available
// and the same address is probed next time; an error, or no answer within `timeout` seconds,
// makes it unavailable and moves on to the next address. A change raises its event, logged
// first when `showconnectionStatus` is set. The start index is random but never the last
// address. Answers are not read: a body is cut at kMaxProbeBytes (a longer one counts as an
// error) and a redirect to another host is not followed.
//
// The addresses come from the remote setting kProbeAddressesKey, a text of http or https
// addresses separated by spaces, read at the start and after each update of the remote settings;
// without one (or with none usable) the four of kDefaultProbeAddresses. While the parents' switch
// for the network is off (NetworkPermission) no probe is sent.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/DontDestroyMonoSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace Engine {
class WebRequest;
}

namespace Project::Services {

class CheckInternetService : public Core::DontDestroyMonoSingleton<CheckInternetService> {
public:
    static constexpr const char* kProbeAddressesKey = "InternetProbeAddresses";
    static constexpr std::array<const char*, 4> kDefaultProbeAddresses = {
        "https://www.google.com/generate_204",
        "https://connectivitycheck.gstatic.com/generate_204",
        "https://cp.cloudflare.com/generate_204",
        "https://detectportal.firefox.com/success.txt",
    };
    static constexpr std::size_t kMaxProbeBytes = 64 * 1024;

    Engine::Event<> onInternetConnectionAppear;
    Engine::Event<> onInternetConnectionLost;

    bool showconnectionStatus = false;
    float timeout = 5;
    int urlIndex = 0;
    std::vector<std::string> networksUrl;

    // Either callback may be empty.
    void CheckInternet(std::function<void()> OnSuccess, std::function<void()> OnFail,
                       bool isForceCheck);
    bool IsInternetAvailable() const { return _isInternetAvailable; }

    // The console's handler; `args` is the command line split into words, the command first.
    std::string CMDShowInternetStatus(const std::vector<std::string>& args);

    float checkInterval() const { return _checkInterval; }
    bool pingInWork() const { return _pingInWork; }
    bool forceCheck() const { return _forceCheck; }

    template <class V>
    void Reflect(V& v) {
        v.Field("_checkInterval", _checkInterval);
        v.Field("_isInternetAvailable", _isInternetAvailable);
    }

protected:
    void OnCreate() override;
    void Start() override;
    void OnReleaseResource() override;

    bool _isInternetAvailable = false;

private:
    Engine::Routine Polling();
    Engine::Routine Probe();
    // Ends the probe: true for an answer without error.
    void ProbeEnded(bool succeeded);
    void RaiseAppear();
    void RaiseLost();
    void LoadAddresses();
    void OnRemoteSettings(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse);

    float _checkInterval = 2;
    bool _pingInWork = false;
    bool _forceCheck = false;
    std::shared_ptr<Engine::WebRequest> _probe;  // the last probe's request
    bool _listening = false;                     // to the remote settings' updates
    bool _addressesRead = false;
    std::string _addressesText;  // the setting as last read
    std::minstd_rand _random{std::random_device{}()};
};

}  // namespace Project::Services
