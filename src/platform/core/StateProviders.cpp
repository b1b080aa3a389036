/*
 * Keeps one map of callbacks per runtime and, on request, calls them in key order to build a JSON
 * object of their answers.
 */
#include "platform/core/StateProviders.h"

#include <memory>

#include "platform/core/Runtime.h"

namespace Engine {

StateProviders& StateProviders::Of(Runtime& runtime) {
    if (StateProviders* providers = runtime.Service<StateProviders>()) return *providers;
    return runtime.SetService(std::make_shared<StateProviders>());
}

void StateProviders::Set(const std::string& key, Provider provider) {
    // An empty function is refused, leaving any earlier provider in place, so Snapshot can call
    // each stored one without a check.
    if (key == "frame" || !provider) return;
    providers_[key] = std::move(provider);
}

void StateProviders::Remove(const std::string& key) {
    providers_.erase(key);
}

StateProviders::Json StateProviders::Snapshot(int frame) const {
    Json snapshot = Json::object();
    snapshot["frame"] = frame;
    for (const auto& [key, provider] : providers_)
        if (std::optional<Json> value = provider()) snapshot[key] = std::move(*value);
    return snapshot;
}

}  // namespace Engine
