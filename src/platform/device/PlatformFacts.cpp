#include "platform/device/PlatformFacts.h"

#include <optional>

#include "platform/core/Runtime.h"

namespace Engine::PlatformFacts {

namespace {
struct Simulated {
    std::optional<RuntimePlatform> platform;
};
}  // namespace

RuntimePlatform Platform() {
    if (Runtime::HasCurrent())
        if (auto p = Runtime::Current().Statics<Simulated>().platform) return *p;
    return Application::platform();
}

bool RunsOnAndroid() {
    return Platform() == RuntimePlatform::Android;
}

void SimulatePlatform(RuntimePlatform platform) {
    Runtime::Current().Statics<Simulated>().platform = platform;
}

}  // namespace Engine::PlatformFacts
