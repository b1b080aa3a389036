#pragma once
// Application: facts about the running app and its quit and pause events.
#include <string>

#include "platform/core/Event.h"

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };

namespace Application {
// Asks the frame loop to end after the current frame; behaviours get OnApplicationQuit.
void Quit();
bool isQuitting();
RuntimePlatform platform();
// The product name and identifier the app gave in the runtime's options (Runtime::Options::app).
std::string productName();
std::string version();
std::string identifier();
// The persistent data folder of this run.
std::string persistentDataPath();
// The frame rate the app asks its frame loop to keep to in a window; -1 (the default) leaves the
// loop its own pace (60). Headless and fixed-step runs ignore it.
int targetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
// Raised once when the app quits, before the behaviours' OnApplicationQuit.
Event<>& quitting();
}  // namespace Application

}  // namespace Engine
