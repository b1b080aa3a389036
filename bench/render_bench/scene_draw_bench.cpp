// Frames of the app's 3D content on real headless GL at 1280 x 800: the main scene as the app
// starts it (two seconds in), the Dancer preview (the character posed in front of the first
// background, as `brushling --character Dancer --pose 1` shows it) and each background on its
// own. Counters per frame: draw_calls (mesh draws,
// RenderStats) and vertex_kb_sent (vertex and index data sent to the GPU).
#include <benchmark/benchmark.h>

#include "app/startup/DontDestroyPreloader.h"
#include "app/startup/StartupRegistration.h"
#include "audio/AudioRegistration.h"
#include "data/DataRegistration.h"
#include "localization/LocalizationRegistration.h"
#include "painting/CharacterPreview.h"
#include "painting/PaintingRegistration.h"
#include "photos/PhotosRegistration.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderStats.h"
#include "platform/testing/Harness.h"
#include "ui/UiRegistration.h"

using namespace Engine;

namespace {

// Each benchmark calls this before it makes its harness, and the library may enter a benchmark
// function several times. The static makes every call after the first do nothing.
void Register() {
    static const bool once = [] {
        Project::RegisterDataTypes();
        Project::RegisterPaintingTypes();
        Project::RegisterAudioTypes();
        Project::RegisterLocalizationTypes();
        Project::RegisterPhotosTypes();
        Project::RegisterStartupTypes();
        Project::RegisterUiTypes();
        return true;
    }();
    (void)once;
}

// Expects a scene that is ready to draw. The counters are found by subtracting running totals read
// before and after the loop, then dividing by the number of frames.
void MeasureFrames(benchmark::State& state, Testing::Harness& harness) {
    // These frames come before the first reading, so work done only in a scene's first frames
    // stays out of both the time and the counters.
    harness.Steps(3);
    // This has to be a copy, because the totals go on growing while the loop draws.
    const RenderStats before = RenderStats::Current();
    for (auto _ : state)
        harness.Step(1.0 / 60.0);
    const RenderStats& after = RenderStats::Current();
    // One iteration is one frame, so 600 draw calls over 100 iterations are reported as 6, and
    // 2,048,000 bytes as 20 KB.
    const double n = double(state.iterations());
    state.counters["draw_calls"] = double(after.drawCalls - before.drawCalls) / n;
    state.counters["vertex_kb_sent"] =
        double(after.vertexBytesSent - before.vertexBytesSent) / 1024.0 / n;
}

void BM_MainSceneFrame(benchmark::State& state) {
    Register();
    Testing::HarnessOptions options;
    options.graphics = true;
    // The preloader is hooked in before the harness is built, so that it runs with the scene load
    // below as it does when the app starts.
    options.afterSceneLoad = {&Project::App::DontDestroyPreloader::Load};
    Testing::Harness harness(options);
    // On failure the run is marked as skipped with the harness's own message and returns before
    // any frame is measured.
    if (!harness.LoadScene("Scenes/Main")) {
        state.SkipWithError(harness.lastError.c_str());
        return;
    }
    // These are the two seconds of start-up, stepped outside the timed loop.
    harness.Steps(120);
    MeasureFrames(state, harness);
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMillisecond);

void BM_DancerPreviewFrame(benchmark::State& state) {
    Register();
    Testing::HarnessOptions options;
    options.graphics = true;
    Testing::Harness harness(options);
    harness.NewScene();
    std::string error;
    // The preview is built into the new, empty scene; if that fails, the reason in error becomes
    // the skip message.
    if (!CharacterPreview::Build("Dancer", 1, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    MeasureFrames(state, harness);
}
BENCHMARK(BM_DancerPreviewFrame)->Unit(benchmark::kMillisecond);

// The name is the prefab's file name under Prefabs/Backgrounds/, handed over by the registrations
// below.
void BM_BackgroundFrame(benchmark::State& state, const char* name) {
    Register();
    Testing::HarnessOptions options;
    options.graphics = true;
    Testing::Harness harness(options);
    harness.NewScene();
    // A background is measured without the rest of the app, so the benchmark supplies the camera
    // that sees it.
    GameObject* eye = harness.Create("Main Camera");
    eye->transform()->SetPosition({0, 1, -6});
    eye->AddComponent<Camera>()->fieldOfView = 30;
    Prefab* prefab = Resources::Load<Prefab>(std::string("Prefabs/Backgrounds/") + name);
    // An unknown name gives a null prefab, which must not reach Instantiate.
    if (!prefab) {
        state.SkipWithError("no such background");
        return;
    }
    Engine::Instantiate(prefab);
    MeasureFrames(state, harness);
}
// The second argument only labels the run in the report, while the string is what the function
// receives as name. Another background needs its own line here and a prefab of that name.
BENCHMARK_CAPTURE(BM_BackgroundFrame, Meadow, "Meadow")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BackgroundFrame, Night, "Night")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BackgroundFrame, Palace, "Palace")->Unit(benchmark::kMillisecond);

}  // namespace
