#include "platform/device/AppHost.h"

#include <SDL2/SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <memory>
#include <optional>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/ScreenState.h"
#include "platform/device/ReplayInput.h"
#include "platform/device/SdlInput.h"
#include "platform/device/StartupTiming.h"
#include "platform/device/WindowLoop.h"
#include "platform/input/ReplayScript.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PersistentData.h"

namespace Engine {

namespace {

// SDL's clock; waiting for events sleeps in the window system until one comes.
class SdlClock final : public LoopClock {
public:
    double Now() override { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency_; }
    void Wait(double seconds, bool untilEvent) override {
        const int ms = static_cast<int>(seconds * 1000.0 + 0.5);
        if (ms <= 0) return;
        if (untilEvent)
            SDL_WaitEventTimeout(nullptr, ms);
        else
            SDL_Delay(static_cast<Uint32>(ms));
    }

private:
    double frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
};

// Decoded images pass through buffers of megabytes that live for one load. glibc serves such a
// block from its own mapping, but after the first is freed it raises that threshold and serves
// the next from the heap, which keeps them resident long after they are freed (about 10 MiB at
// start). A fixed threshold hands each back to the system when it is freed.
void KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

bool SavePng(const Image& frame, const std::string& path) {
    std::string error;
    if (WritePng(frame, path, &error)) return true;
    Debug::LogError("screenshot: " + error);
    return false;
}

}  // namespace

int RunApp(const LaunchOptions& options, Runtime::Options runtimeOptions) {
    KeepLargeBlocksMapped();
    std::shared_ptr<StartupTiming> timing;
    if (options.reportTiming) timing = std::make_shared<StartupTiming>();
    std::optional<ReplayPlayer> replay;
    if (!options.replay.empty()) {
        ReplayScript script;
        ReplayError error;
        if (!LoadReplayFile(options.replay, &script, &error)) {
            std::fprintf(stderr, "%s\n", error.text().c_str());
            return 2;
        }
        replay.emplace(std::move(script));
    }

    PersistentData::EnsureFolder(options.dataDir);

    // Touches made by SDL from the mouse, and mouse events made from touches, would arrive twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    DeviceOptions deviceOptions;
    deviceOptions.width = options.width;
    deviceOptions.height = options.height;
    deviceOptions.headless = options.headless;
    deviceOptions.msaaSamples = options.msaaSamples;
    deviceOptions.smoothEdges = options.smoothEdges;
    deviceOptions.readsAfterPresent = !options.screenshot.empty();
    deviceOptions.title = options.app.productName;
    std::string error;
    std::unique_ptr<GraphicsDevice> device = GraphicsDevice::Create(deviceOptions, &error);
    if (!device) {
        std::fprintf(stderr, "%s: %s\n", options.app.folderName.c_str(), error.c_str());
        return 1;
    }
    // SDL shows a new window before its creation returns.
    if (timing && !options.headless) timing->WindowShown();

    int status = 0;
    {
        runtimeOptions.dataDir = options.dataDir;
        runtimeOptions.app = options.app;
        Runtime runtime(runtimeOptions);
        RenderSystem render(runtime, *device);
        if (timing) {
            runtime.SetService(timing);
            runtime.presentHook = [&, present = runtime.presentHook] {
                present();
                timing->FramePresented();
            };
        }
        runtime.Service<ScreenState>()->dpi = options.dpi;
        runtime.Service<ScreenState>()->SetSafeInsets(options.safeInsets);

        ReplayInput replayInput(runtime);
        bool windowOpen = true;
        runtime.beginFrameHook = [&] {
            windowOpen = PumpSdlEvents(runtime, *device) && windowOpen;
            if (replay) replay->BeginFrame(replayInput);
        };
        // A replay's screenshot that cannot be written fails the run, as --screenshot does.
        runtime.endOfFrameHooks.push_back([&] {
            for (const std::string& path : replayInput.TakeScreenshots())
                if (!SavePng(device->ReadFrame(), path)) status = 1;
            if (!replayInput.WriteStates()) status = 1;
        });

        int targetFrameRate = -1;  // read inside the frame, where the app's state is current
        runtime.endOfFrameHooks.push_back(
            [&targetFrameRate] { targetFrameRate = Application::targetFrameRate(); });

        // A window in real time shows its first frame before the files the scene's assets
        // refer to have loaded; counted, fixed-step or replayed runs load everything as they go,
        // so their frames stay the same.
        const bool realTime =
            !options.headless && options.fixedDt <= 0 && options.frames < 0 && !replay;
        runtime.resources().SetDeferReferences(realTime);
        if (!SceneManager::LoadScene(options.scene)) return 1;

        // A window in real time draws on demand; counted, fixed-step or replayed runs draw every
        // frame, as they did.
        if (realTime) {
            runtime.SetDrawOnDemand(true);
            SdlClock clock;
            WindowLoop loop(runtime, clock);
            while (windowOpen && !runtime.quitRequested()) {
                loop.Step();
                loop.SetFramePeriod(targetFrameRate > 0 ? 1.0 / targetFrameRate : 0);
            }
        }

        Uint64 last = SDL_GetPerformanceCounter();
        const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
        int frames = 0;
        while (windowOpen && !runtime.quitRequested() && !runtime.drawOnDemand()) {
            double dt = options.fixedDt;
            if (dt <= 0) {
                const Uint64 now = SDL_GetPerformanceCounter();
                dt = frames == 0 ? 1.0 / 60.0 : static_cast<double>(now - last) / ticks;
                last = now;
            }
            runtime.Frame(dt);
            ++frames;
            if (options.frames >= 0 && frames >= options.frames) break;
            if (replay && replay->error()) {
                std::fprintf(stderr, "%s\n", replay->error()->text().c_str());
                status = 2;
                break;
            }
            if (replay && replay->finished()) break;
            // Headless runs go flat out; a window keeps to the target rate (60 by default).
            if (!options.headless && options.fixedDt <= 0) {
                const double frame = 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
                const double spent =
                    static_cast<double>(SDL_GetPerformanceCounter() - last) / ticks;
                if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
            }
        }
        if (!options.screenshot.empty() && !SavePng(device->ReadFrame(), options.screenshot))
            status = 1;
        runtime.Quit();
    }
    device.reset();
    return status;
}

}  // namespace Engine
