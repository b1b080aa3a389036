#pragma once
// AppHost: runs the app for its executable — the window (or the headless offscreen
// device), one engine runtime, the first scene and the frame loop, fed by the window's events or
// a replay file. The loop ends when the window closes, `--frames` have run, a replay ends or
// the app quits.
//
// Exit status: 0 after a normal run; 1 when no window can be opened or the scene fails to load;
// 2 for a malformed replay file (the error names the file and line).
#include "platform/core/Runtime.h"
#include "platform/device/CommandLine.h"

namespace Engine {

// `runtime` carries what the app adds to the run (its after-scene-load hooks); the data folder
// comes from `options`.
int RunApp(const LaunchOptions& options, Runtime::Options runtime = {});

}  // namespace Engine
