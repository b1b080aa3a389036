/*
 * Collects load errors and runs deferred steps.
 */
#include "platform/core/LoadContext.h"

namespace Engine {

void LoadContext::Error(const std::string& where, const std::string& message) {
    errors_.push_back(file_ + ": " + (where.empty() ? "" : where + ": ") + message);
}

void LoadContext::RunDeferred() {
    // Taking the list first lets a running step call Defer safely; that step waits for another
    // call.
    auto steps = std::move(deferred_);
    deferred_.clear();
    for (auto& step : steps)
        step(*this);
}

}  // namespace Engine
