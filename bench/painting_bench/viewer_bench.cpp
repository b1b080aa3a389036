#include <benchmark/benchmark.h>

#include <memory>

#include "data/DataRegistration.h"
#include "data/PrefsData.h"
#include "data/PresetsData.h"
#include "painting/CharacterModel.h"
#include "painting/CharacterPreview.h"
#include "painting/PaintingRegistration.h"
#include "painting/VV.h"
#include "platform/testing/Harness.h"

using namespace Engine;

namespace {

// The viewer over the shipped character with the most vertices, its tutorial part selected.
struct ShippedViewer {
    Testing::Harness h;
    std::unique_ptr<Project::Core::DefaultSettingsPreset> defaults;
    VV* vv = nullptr;
    size_t vertices = 0;

    ShippedViewer() {
        // The app's types, once for the program as a test program registers them.
        static const bool registered = [] {
            Project::RegisterDataTypes();
            Project::RegisterPaintingTypes();
            return true;
        }();
        (void)registered;
        h.NewScene();
        defaults = std::make_unique<Project::Core::DefaultSettingsPreset>();
        Project::Core::PresetsData::Instance()->SetDefaultSettings(defaults.get());
        Project::Core::PrefsData::Instance()->Tutorial().IsTutorEnded = true;
        Project::Core::PrefsData::Instance()->Tutorial().IsSwipeEnded = true;

        GameObject* pivot = h.Create("CameraPivot");
        pivot->transform()->SetPosition({0, 0.8f, 0});
        GameObject* cam = h.Create("Main Camera");
        cam->transform()->SetParent(pivot->transform(), false);
        cam->transform()->SetLocalPosition({0, 0, -4});
        GameObject* ghostPivot = h.Create("FocusCameraPivot");
        GameObject* ghost = h.Create("FocusGhostCamera");
        ghost->transform()->SetParent(ghostPivot->transform(), false);
        GameObject* root = h.Create("Characters");

        GameObject* largest = nullptr;
        for (const std::string& name : CharacterPreview::CharacterNames(h.runtime().resources())) {
            std::string error;
            GameObject* c = CharacterPreview::InstantiateCharacter(name, root->transform(), &error);
            if (!c) continue;
            size_t n = 0;
            for (auto* r : c->GetComponentsInChildren<SkinnedMeshRenderer>())
                n += r->sharedMesh ? r->sharedMesh->vertices.size() : 0;
            if (n > vertices) {
                if (largest) largest->SetActive(false);
                largest = c;
                vertices = n;
            } else {
                c->SetActive(false);
            }
        }

        vv = h.Create("Viewer")->AddComponent<VV>();
        vv->CameraPivot = pivot->transform();
        vv->CameraTransform = cam->transform();
        vv->camera = cam->AddComponent<Camera>();
        vv->FocusCameraPivot = ghostPivot->transform();
        vv->FocusGhostCameraTransform = ghost->transform();
        vv->RootObject = root->transform();
        vv->CharacterLayer.value = (1 << 8) | (1 << 9);
        vv->SelectPart.value = 1 << 9;
        h.Step();
        if (largest) vv->CurentCharacter = largest->GetComponent<CharacterModel>();
        vv->SetCurCharacterSettings();
        vv->ResetColors(false);
        if (vv->Objects.size() > size_t(vv->tutorialIndex))
            vv->SelectObject(vv->Objects[size_t(vv->tutorialIndex)]->gameObject());
        h.Step();
    }
};

// What each tap costs before its ray: every selectable part re-baked into its collider.
void BM_ResetMeshOfAShippedCharacter(benchmark::State& state) {
    ShippedViewer s;
    for (auto _ : state)
        s.vv->ResetMesh();
    state.counters["vertices"] = double(s.vertices);
    state.counters["parts"] = double(s.vv->Objects.size());
}
BENCHMARK(BM_ResetMeshOfAShippedCharacter)->Unit(benchmark::kMicrosecond);

// The same while the rotation is locked at the start of the tutorial, when a finger held down
// re-runs the hit test on every frame and only the tutorial part can be hit.
void BM_ResetMeshDuringTheSwipeLesson(benchmark::State& state) {
    ShippedViewer s;
    Project::Core::PrefsData::Instance()->Tutorial().IsSwipeEnded = false;
    for (auto _ : state)
        s.vv->ResetMesh();
}
BENCHMARK(BM_ResetMeshDuringTheSwipeLesson)->Unit(benchmark::kMicrosecond);

// One frame with a part selected and no touch: the guard's interface ray, the re-framing of the
// selected part, the ripple and the easing (and the rest of the frame around them).
void BM_FrameWithAPartSelected(benchmark::State& state) {
    ShippedViewer s;
    for (auto _ : state)
        s.h.Step();
    state.counters["selected"] = double(s.vv->selectIndex);
}
BENCHMARK(BM_FrameWithAPartSelected)->Unit(benchmark::kMicrosecond);

}  // namespace
