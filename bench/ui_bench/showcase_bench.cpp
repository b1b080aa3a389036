// The widget showcase (Scenes/UiShowcase) on real headless GL at 1280 x 800, every widget of the
// interface on one screen over a 3D scene, with the diagnostics overlay. Each iteration is one
// frame of the screen as it stands (the overlay's figures change every half second, the rest
// stays): draw_calls_per_frame is what CanvasRenderer::drawCallCount counts for the canvases,
// rebuilds_per_frame how often their batches were rebuilt, frame_share_% the frame's CPU time
// as a share of a 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include "app/startup/StartupRegistration.h"
#include "audio/AudioRegistration.h"
#include "data/DataRegistration.h"
#include "localization/LocalizationRegistration.h"
#include "photos/PhotosRegistration.h"
#include "platform/testing/Harness.h"
#include "platform/ui/CanvasRenderer.h"
#include "ui/UiRegistration.h"

using namespace Engine;

namespace {

void BM_ShowcaseFrame(benchmark::State& state) {
    Project::RegisterDataTypes();
    Project::RegisterLocalizationTypes();
    Project::RegisterAudioTypes();
    Project::RegisterPhotosTypes();
    Project::RegisterStartupTypes();
    Project::RegisterUiTypes();
    Testing::HarnessOptions options;
    options.graphics = true;
    Testing::Harness harness(options);
    if (!harness.LoadScene("Scenes/UiShowcase")) {
        state.SkipWithError(harness.lastError.c_str());
        return;
    }
    harness.Steps(3);
    CanvasRenderer* renderer = CanvasRenderer::Of(harness.runtime());
    if (!renderer) {
        state.SkipWithError("the showcase drew no canvas");
        return;
    }
    const int calls = renderer->drawCallCount(), rebuilds = renderer->rebuildCount();
    for (auto _ : state)
        harness.Step();
    const double n = double(state.iterations());
    state.counters["draw_calls_per_frame"] = double(renderer->drawCallCount() - calls) / n;
    state.counters["rebuilds_per_frame"] = double(renderer->rebuildCount() - rebuilds) / n;
    state.counters["frame_share_%"] = benchmark::Counter(
        0.0167 / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond);
