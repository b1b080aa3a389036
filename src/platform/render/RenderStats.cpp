/*
 * Keeps the counters as a service of the runtime, made on first request, so that separate runtimes
 * do not mix their figures.
 */
#include "platform/render/RenderStats.h"

#include <memory>

#include "platform/core/Runtime.h"

namespace Engine {

RenderStats& RenderStats::Current() {
    if (!Runtime::HasCurrent()) {
        static RenderStats detached;
        return detached;
    }
    Runtime& runtime = Runtime::Current();
    if (auto* stats = runtime.Service<RenderStats>()) return *stats;
    return runtime.SetService(std::make_shared<RenderStats>());
}

}  // namespace Engine
