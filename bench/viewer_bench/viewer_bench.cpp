// What the painting viewer costs on the main scene (Scenes/Main) at 1280 x 800 on headless GL,
// for every shipped character in its first pose, shown as `brushling --character` shows it (the
// painting screen in front):
//   BM_Tap          one tap on the character's largest selectable part: the hit test re-bakes
//                   the parts whose posed bounds the ray crosses into their colliders, refits
//                   them and casts the ray, then selects the part (or lets it go on the next tap);
//   BM_SteadyFrame  one whole frame with that part selected (framing, outline, ripple, drawing);
//                   on the software renderer the main thread also does the GL driver's share
//                   of the drawing (vertex work, state), which a GPU would take;
//   BM_SteadyFrameUndrawn
//                   the same frame without drawing: the viewer's and the scene's own work.
// Times are the main thread's CPU time; frame_share_% is that time as a share of a 60 Hz frame
// (16.7 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/startup/DontDestroyPreloader.h"
#include "app/startup/StartupRegistration.h"
#include "audio/AudioRegistration.h"
#include "data/DataRegistration.h"
#include "localization/LocalizationRegistration.h"
#include "painting/CharacterTryout.h"
#include "painting/PaintingRegistration.h"
#include "painting/PartTargets.h"
#include "painting/VV.h"
#include "photos/PhotosRegistration.h"
#include "platform/testing/Harness.h"
#include "screens/ScreensRegistration.h"
#include "screens/TryoutScreens.h"
#include "services/ServicesRegistration.h"
#include "ui/UiRegistration.h"

using namespace Engine;

namespace {

struct Stage {
    std::unique_ptr<Testing::Harness> harness;
    VV* viewer = nullptr;
    int part = -1;  // the largest selectable part
    Vector2 point;  // where a tap hits it
};

// The main scene with `character` shown and framed; an error text when that fails.
std::string Show(const std::string& character, Stage* stage, bool drawn = true) {
    Project::RegisterDataTypes();
    Project::RegisterPaintingTypes();
    Project::RegisterAudioTypes();
    Project::RegisterPhotosTypes();
    Project::RegisterStartupTypes();
    Project::RegisterLocalizationTypes();
    Project::RegisterUiTypes();
    Project::RegisterScreenTypes();
    Project::RegisterServicesTypes();
    Testing::HarnessOptions options;
    options.graphics = drawn;
    std::string error;
    options.afterSceneLoad = {&Project::App::DontDestroyPreloader::Load, [&] {
                                  if (!CharacterTryout::Begin(character, 1, &error))
                                      error = "cannot show " + character + ": " + error;
                                  else
                                      Project::UI::OpenPaintingForTryout();
                              }};
    stage->harness = std::make_unique<Testing::Harness>(options);
    if (!stage->harness->LoadScene("Scenes/Main")) return stage->harness->lastError;
    if (!error.empty()) return error;
    // Shown, then the framing routine and the camera's easing settle.
    stage->harness->Steps(90);
    stage->viewer = VV::Current();
    if (!stage->viewer || !stage->viewer->CurentCharacter) return "no character is shown";
    float largest = -1;
    for (size_t i = 0; i < stage->viewer->Objects.size(); ++i) {
        if (i >= stage->viewer->Colliders.size() || !stage->viewer->Colliders[i]) continue;
        const Vector3 size = stage->viewer->Objects[i]->bounds().size();
        if (size.x * size.y > largest) largest = size.x * size.y, stage->part = int(i);
    }
    if (stage->part < 0) return "the character has no selectable part";
    const std::string name = stage->viewer->Objects[size_t(stage->part)]->gameObject()->name();
    if (!Project::FindPartPoint(*stage->viewer, name, &stage->point, &error)) return error;
    return "";
}

void SetCounters(benchmark::State& state) {
    state.counters["frame_share_%"] = benchmark::Counter(
        0.0167 / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Tap(benchmark::State& state, const std::string& character) {
    Stage stage;
    if (const std::string error = Show(character, &stage); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const Vector3 at{stage.point.x, stage.point.y, 0};
    for (auto _ : state)
        stage.viewer->TrySelectObject(at);
    state.counters["parts"] = double(stage.viewer->Objects.size());
    SetCounters(state);
}

void SteadyFrame(benchmark::State& state, const std::string& character, bool drawn) {
    Stage stage;
    if (const std::string error = Show(character, &stage, drawn); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    stage.viewer->TrySelectObject({stage.point.x, stage.point.y, 0});
    if (stage.viewer->selectIndex != stage.part) {
        state.SkipWithError("the tap selected nothing");
        return;
    }
    stage.harness->Steps(60);  // the part's framing settles
    for (auto _ : state)
        stage.harness->Step();
    SetCounters(state);
}

void BM_SteadyFrame(benchmark::State& state, const std::string& character) {
    SteadyFrame(state, character, true);
}

void BM_SteadyFrameUndrawn(benchmark::State& state, const std::string& character) {
    SteadyFrame(state, character, false);
}

}  // namespace

#define VIEWER_BENCH(name)                                                         \
    BENCHMARK_CAPTURE(BM_Tap, name, #name)->Unit(benchmark::kMillisecond);         \
    BENCHMARK_CAPTURE(BM_SteadyFrame, name, #name)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(BM_SteadyFrameUndrawn, name, #name)->Unit(benchmark::kMillisecond)

VIEWER_BENCH(Fairy);
VIEWER_BENCH(Princess);
VIEWER_BENCH(Dancer);
VIEWER_BENCH(Astronaut);
VIEWER_BENCH(Dinosaur);
VIEWER_BENCH(Robot);
VIEWER_BENCH(Pirate);
VIEWER_BENCH(Knight);
