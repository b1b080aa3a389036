// What painting costs over a shipped character shown from its preset: one stroke on the part
// with the most vertices (with and without a sparkle burst), and restoring the stored painting
// of the whole character, as each show does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataRegistration.h"
#include "data/PrefsData.h"
#include "data/PresetsData.h"
#include "painting/PaintingRegistration.h"
#include "painting/VV.h"
#include "platform/testing/Harness.h"

using namespace Engine;

namespace {

// The constructor does the whole set-up: it leaves the heaviest character shown, its painting
// stored and its largest part selected, so a benchmark can call SetColor or ResetColors at once.
// vv and sparkle are plain pointers to components in the scene of h.
struct PaintedViewer {
    Testing::Harness h;
    VV* vv = nullptr;
    ParticleSystem* sparkle = nullptr;
    size_t largest = 0;  // the part with the most vertices

    PaintedViewer() {
        // Every benchmark run builds its own PaintedViewer, but a function-local static is
        // initialised once, so the types are registered a single time for the program.
        static const bool registered = [] {
            Project::RegisterDataTypes();
            Project::RegisterPaintingTypes();
            return true;
        }();
        (void)registered;
        h.NewScene();
        auto* prefs = Project::Core::PrefsData::Instance();
        prefs->Tutorial().IsTutorEnded = prefs->Tutorial().IsSwipeEnded = true;
        auto* presets = Project::Core::PresetsData::Instance();
        presets->Load();

        GameObject* pivot = h.Create("CameraPivot");
        GameObject* cam = h.Create("Main Camera");
        cam->transform()->SetParent(pivot->transform(), false);
        cam->transform()->SetLocalPosition({0, 0, -4});
        sparkle = h.Create("Sparkle")->AddComponent<ParticleSystem>();
        vv = h.Create("Viewer")->AddComponent<VV>();
        vv->CameraPivot = pivot->transform();
        vv->CameraTransform = cam->transform();
        vv->camera = cam->AddComponent<Camera>();
        vv->RootObject = h.Create("Characters")->transform();
        vv->MagicPaint.emplace_back(sparkle);
        vv->CharacterLayer.value = 1 << 8;
        vv->SelectPart.value = 1 << 9;
        // The viewer's references and layer masks are set before this step, so its first frame
        // finds them in place.
        h.Step();

        // The preset whose character has the most vertices.
        Project::Core::ModelPreset* heaviest = nullptr;
        size_t most = 0;
        // Each preset has to be shown to be counted, because the vertices are summed over the
        // parts in vv->Objects. The strict comparison keeps the first of equals: totals of 300,
        // 500 and 500 pick the second. The code below relies on at least one preset having
        // vertices.
        for (const auto& preset : presets->Models()) {
            vv->ShowCharacterByPreset(preset.get());
            size_t n = 0;
            for (const auto& part : vv->Objects)
                n += part->sharedMesh->vertices.size();
            if (n > most) most = n, heaviest = preset.get();
        }
        // The loop ends with the last preset on show, so the heaviest one is shown again before
        // its parts are searched.
        vv->ShowCharacterByPreset(heaviest);
        // Colliders and Objects run in parallel, one index for both. Only a part with a collider
        // can take over from part 0.
        for (size_t i = 0; i < vv->Objects.size(); ++i)
            if (vv->Colliders[i] && vv->Objects[i]->sharedMesh->vertices.size() >
                                        vv->Objects[largest]->sharedMesh->vertices.size())
                largest = i;

        std::vector<Renderer*> renderers;
        for (const auto& part : vv->Objects)
            renderers.push_back(part.get());
        // This gives ResetColors(true) a painting to restore. It is stored under the preset's own
        // key, with the renderers in the order of vv->Objects.
        prefs->Characters().ByName[heaviest->StoredColorsKey()].Set(renderers, vv->isPaintingParts);
        vv->selectIndex = int(largest);
        h.Step();
    }
};

void BM_PaintALayer(benchmark::State& state) {
    PaintedViewer p;
    p.sparkle->Play();  // still playing: no burst
    // k & 1 runs 0, 1, 0, 1, so red and blue alternate and no stroke repeats the colour of the one
    // before.
    const Color colours[] = {Color::red(), Color::blue()};
    int k = 0;
    for (auto _ : state)
        p.vv->SetColor(colours[k++ & 1]);
    state.counters["vertices"] = double(p.vv->Objects[p.largest]->sharedMesh->vertices.size());
}
BENCHMARK(BM_PaintALayer)->Unit(benchmark::kMicrosecond);

void BM_PaintALayerWithASparkleBurst(benchmark::State& state) {
    PaintedViewer p;
    const Color colours[] = {Color::red(), Color::blue()};
    int k = 0;
    for (auto _ : state) {
        // A system that is still playing gets no burst, so it is stopped before every stroke. The
        // cost of Stop is part of the measured time.
        p.sparkle->Stop();
        p.vv->SetColor(colours[k++ & 1]);
    }
    state.counters["burst"] = double(p.sparkle->maxParticles);
}
BENCHMARK(BM_PaintALayerWithASparkleBurst)->Unit(benchmark::kMicrosecond);

void BM_RestoreAStoredPainting(benchmark::State& state) {
    PaintedViewer p;
    for (auto _ : state)
        p.vv->ResetColors(true);
    state.counters["parts"] = double(p.vv->Objects.size());
}
BENCHMARK(BM_RestoreAStoredPainting)->Unit(benchmark::kMicrosecond);

}  // namespace
