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
#include <functional>
#include <string>
#include <vector>

#include "app/DontDestroyMonoSingleton.h"
#include "platform/core/Event.h"

namespace Project::Services {

class CheckInternetService : public Core::DontDestroyMonoSingleton<CheckInternetService> {
public:
    Engine::Event<> onInternetConnectionAppear;
    Engine::Event<> onInternetConnectionLost;

    // Either callback may be empty.
    void CheckInternet(std::function<void()> OnSuccess, std::function<void()> OnFail,
                       bool isForceCheck);
    bool IsInternetAvailable() const { return _isInternetAvailable; }

    // The console's handler; `args` is the command line split into words, the command first.
    std::string CMDShowInternetStatus(const std::vector<std::string>& args);

protected:
    bool _isInternetAvailable = false;
};

}  // namespace Project::Services
