#pragma once
// StateProviders: what the app tells the replay's `state` command about itself. Each module that
// has something to show registers a provider under its key ("screens", "volumes" …); a snapshot
// asks every provider and gathers the answers under their keys beside the frame number. A
// provider that has nothing to say now (its feature not loaded yet) returns no value, and its
// key is left out: a snapshot shows only what exists, never a made-up default.
//
//     StateProviders::Of(runtime).Set("photos", [] { return std::optional<Json>(3); });
//     nlohmann::ordered_json snapshot = StateProviders::Of(runtime).Snapshot(frame);
//
// The registry is a service of one run; it keeps nothing between runs.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

class Runtime;

class StateProviders {
public:
    using Json = nlohmann::ordered_json;
    using Provider = std::function<std::optional<Json>()>;

    // The run's registry, made on first use.
    static StateProviders& Of(Runtime& runtime);

    // Registers `provider` under `key`, replacing one registered there before. "frame" is the
    // snapshot's own and cannot be taken.
    void Set(const std::string& key, Provider provider);
    void Remove(const std::string& key);
    bool Has(const std::string& key) const { return providers_.count(key) != 0; }

    // {"frame": frame, then every key whose provider has a value now, in key order}.
    Json Snapshot(int frame) const;

private:
    std::map<std::string, Provider> providers_;
};

}  // namespace Engine
