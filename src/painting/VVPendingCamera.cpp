// Stand-ins for the viewer's core operations until their own files land: just enough for the
// camera and selection to build and be tested.
#include "data/PrefsData.h"
#include "data/PresetsData.h"
#include "painting/PartMarkers.h"
#include "painting/VV.h"
#include "platform/core/Object.h"

using namespace Engine;

// Null when there is no presets instance; callers such as GetFocusFov test for it and use fallback
// values.
const Project::Core::DefaultSettingsPreset* VV::DefaultSettings() const {
    auto* presets = Project::Core::PresetsData::Instance();
    return presets ? presets->DefaultSettings() : nullptr;
}

void VV::Start() {}

// Rebuilds the per-part lists from the renderers under RootObject. All are given the same length,
// so one part index is valid in each of them.
void VV::SetCurCharacterSettings() {
    isPlaing = false;
    // The old colliders go first, because Meshs.clear() below frees the meshes they were given.
    for (size_t i = 0; i < Colliders.size(); ++i)
        if (Colliders[i]) Object::DestroyImmediate(Colliders[i].get());
    Objects.clear();
    if (RootObject)
        for (SkinnedMeshRenderer* r :
             RootObject->gameObject()->GetComponentsInChildren<SkinnedMeshRenderer>())
            Objects.push_back(r);
    const size_t n = Objects.size();
    isPaintingParts.assign(n, false);
    CurMaterials.assign(n, {});
    Colliders.assign(n, {});
    Meshs.clear();
    Meshs.resize(n);
    for (size_t i = 0; i < n; ++i) {
        GameObject* go = Objects[i]->gameObject();
        // Such a part keeps null entries in Meshs and Colliders, so users of these lists must test
        // for null.
        if (go->GetComponent<UnSelectRender>()) continue;
        Meshs[i] = std::make_unique<Mesh>();
        Objects[i]->BakeMesh(Meshs[i].get());
        auto* collider = go->AddComponent<MeshCollider>();
        collider->SetSharedMesh(Meshs[i].get());
        Colliders[i] = collider;
        go->SetLayer(CharacterLayerID);
    }
}

// The argument has no effect here: stored colours are not consulted, and each selectable part is
// filled with colorDefault.
void VV::ResetColors(bool) {
    isPlaing = false;
    const bool swipeEnded = Project::Core::PrefsData::Instance()->Tutorial().IsSwipeEnded;
    for (size_t i = 0; i < Objects.size(); ++i) {
        if (Objects[i]->GetComponent<UnSelectRender>()) {
            // Counted as painted, since no stroke can reach it.
            isPaintingParts[i] = true;
            continue;
        }
        if (swipeEnded)
            colorDefault = Color(0.75f, 0.75f, 0.75f, 0.75f);
        else if (static_cast<int>(i) != tutorialIndex)
            colorDefault = Color(0.05f, 0.05f, 0.05f, 0.05f);
        isPaintingParts[i] = false;
        CurMaterials[i] = Objects[i]->material();
        for (const std::string& property : ColorProperties)
            CurMaterials[i]->SetColor(property, colorDefault);
    }
}

void VV::ItemSonarBlink() {}

void VV::CheckWin() {}

void VV::PlayWinAnim() {}

// Changes the fields only; no shader global is written.
void VV::RippleState::ResetState(float weitTime) {
    WeitTimer = weitTime;
    RippleOpenValue = 0;
    RippleOrigin.w = 0;
}
