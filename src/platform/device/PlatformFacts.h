#pragma once
// PlatformFacts: what the app decides by the platform it runs on. The platform is the build's
// (Application::platform()) unless this run was told to behave as another one, which lets a
// desktop run, and a test, take a phone's paths.
#include "platform/core/Application.h"

namespace Engine::PlatformFacts {

RuntimePlatform Platform();
bool RunsOnAndroid();
// From now on, for the rest of the current run only.
void SimulatePlatform(RuntimePlatform platform);

}  // namespace Engine::PlatformFacts
