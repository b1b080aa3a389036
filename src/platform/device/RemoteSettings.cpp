/*
 * Answers keyed lookups from one JSON object held for the current runtime. The first lookup, or
 * the first call to Updated, Address or ForceUpdate, passes through Started, which reads the cache
 * file, hooks the frame event and begins a fetch. OnFrame then polls that request, and
 * OnRequestDone stores a good answer, rewrites the cache when needed and raises the event. Lookups
 * never wait for the network: until an answer arrives they see the cached object, or an empty one
 * that yields the callers' defaults.
 */
#include "platform/device/RemoteSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/net/NetPump.h"
#include "platform/net/RedactedAddress.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/FileWriter.h"

namespace Engine::RemoteSettings {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kCacheName = "RemoteSettings.json";
// Named after the app: its folder name in capitals, then "_REMOTE_SETTINGS_URL".
std::string AddressVariable() {
    // Anything but a letter or digit becomes an underscore, so a folder named "My Game2" gives
    // MY_GAME2_REMOTE_SETTINGS_URL. The casts to unsigned char matter because the cctype functions
    // are undefined for negative char values.
    std::string name = Runtime::Current().options().app.folderName;
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c))
                ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                : '_';
    return name + "_REMOTE_SETTINGS_URL";
}
constexpr int kTimeoutSeconds = 15;

// Starts with an empty object, so lookups work before anything has been loaded. raisePending marks
// a fetch that had no address and still owes its listeners an event.
struct State {
    bool started = false;
    bool addressSet = false;
    std::string address;
    Json values = Json::object();
    Event<bool, bool, int> updated;
    std::shared_ptr<WebRequest> request;
    bool raisePending = false;
};

State& S() {
    return Runtime::Current().Statics<State>();
}

void LoadCache(State& s) {
    const std::string path = CacheFile();
    if (path.empty() || !fs::exists(path)) return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Parsing with exceptions off turns malformed text into a discarded value, which is not an
    // object either, so the one check below covers both bad syntax and a wrong top-level type. The
    // held values stay as they were.
    Json parsed = Json::parse(text.str(), nullptr, false);
    if (!parsed.is_object()) {
        Debug::LogWarning("RemoteSettings: the kept settings in " + path +
                          " are damaged; using the defaults");
        return;
    }
    s.values = std::move(parsed);
}

void SaveCache(const Json& values) {
    const std::string path = CacheFile();
    if (path.empty()) return;
    std::error_code ec;
    // The error code is not examined here: if the folder is missing, the write below fails and
    // logs the reason.
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string error;
    if (!WriteFileWhole(path, values.dump(), &error, {.mode = 0666}))
        Debug::LogWarning("RemoteSettings: could not keep the settings: " + error);
}

// Keeps at most one request alive by aborting an unfinished one first. Without an address the
// event is left to OnFrame, because the call may come from inside Updated, before the caller has
// added its listener.
void Fetch(State& s) {
    if (s.request && !s.request->isDone()) s.request->Abort();
    s.request.reset();
    if (s.address.empty()) {
        s.raisePending = true;
        return;
    }
    s.request = WebRequest::Get(s.address);
    s.request->timeout = kTimeoutSeconds;
    s.request->SendWebRequest();
}

void OnRequestDone(State& s) {
    // Taking the request out of the state first means the next frame does not handle it again, and
    // a listener that calls ForceUpdate can start a new one without it being lost here.
    std::shared_ptr<WebRequest> request = std::move(s.request);
    const int status = static_cast<int>(request->responseCode());
    if (request->result() != WebRequestResult::Success) {
        Debug::LogWarning("RemoteSettings: no settings from " + RedactedAddress(request->url()) +
                          ": " + request->error());
        s.updated.Invoke(false, false, status);
        return;
    }
    Json parsed = Json::parse(request->text(), nullptr, false);
    if (!parsed.is_object()) {
        Debug::LogWarning("RemoteSettings: the answer from " + RedactedAddress(request->url()) +
                          " is not a JSON object");
        s.updated.Invoke(false, false, status);
        return;
    }
    // The comparison has to come before the move below. A good answer equal to the held object
    // raises (true, false, status), yet is still written if the cache file has disappeared.
    const bool changed = parsed != s.values;
    const std::string path = CacheFile();
    if (changed || (!path.empty() && !fs::exists(path))) SaveCache(parsed);
    s.values = std::move(parsed);
    s.updated.Invoke(true, changed, status);
}

void OnFrame() {
    State& s = S();
    if (s.request && s.request->isDone()) {
        OnRequestDone(s);
    } else if (s.raisePending) {
        // Cleared before the event is raised, so a listener that asks for another fetch without an
        // address gets its own event on a later frame.
        s.raisePending = false;
        s.updated.Invoke(false, false, 0);
    }
}

State& Started() {
    State& s = S();
    if (s.started) return s;
    s.started = true;
    // An explicit SetAddress wins over the environment, even with an empty string, which is why a
    // separate flag is kept instead of testing the address.
    if (!s.addressSet)
        if (const char* fromLaunch = std::getenv(AddressVariable().c_str())) s.address = fromLaunch;
    LoadCache(s);
    NetPump::Of(Runtime::Current()).frame() += [] { OnFrame(); };
    Fetch(s);
    return s;
}

// The pointer leads into the held object and is good until a new answer replaces it, so the
// getters copy the value out at once.
const Json* Find(const std::string& key) {
    const Json& values = Started().values;
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

}  // namespace

Event<bool, bool, int>& Updated() {
    return Started().updated;
}

bool HasKey(const std::string& key) {
    return Find(key) != nullptr;
}

bool GetBool(const std::string& key, bool defaultValue) {
    const Json* v = Find(key);
    if (v && v->is_boolean()) return v->get<bool>();
    if (v && v->is_number()) return v->get<double>() != 0;
    return defaultValue;
}

int GetInt(const std::string& key, int defaultValue) {
    const Json* v = Find(key);
    if (!v || !v->is_number()) return defaultValue;
    // Out-of-range numbers saturate rather than overflow.
    const double d = std::clamp(v->get<double>(), double(std::numeric_limits<int>::min()),
                                double(std::numeric_limits<int>::max()));
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(d);
}

float GetFloat(const std::string& key, float defaultValue) {
    const Json* v = Find(key);
    return v && v->is_number() ? v->get<float>() : defaultValue;
}

std::string GetString(const std::string& key, const std::string& defaultValue) {
    const Json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

// Does not start the service, so a call before first use decides what the first fetch reads. A
// request already running keeps the address it was created with.
void SetAddress(const std::string& address) {
    State& s = S();
    s.address = address;
    s.addressSet = true;
}

const std::string& Address() {
    return Started().address;
}

void ForceUpdate() {
    State& s = Started();
    if (s.request && !s.request->isDone()) return;  // the running fetch will answer
    Fetch(s);
}

std::string CacheFile() {
    const std::string folder = Application::persistentDataPath();
    return folder.empty() ? std::string() : (fs::path(folder) / kCacheName).string();
}

}  // namespace Engine::RemoteSettings
