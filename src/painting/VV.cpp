/*
 * Keeps the viewer's shared state consistent: the registered instance, the part lists that share
 * one index, and the visible character and background. Rebuilding the lists also bakes a collider
 * mesh for each selectable part, which hit tests rely on.
 */
#include "painting/VV.h"

#include <random>

#include "data/PresetsData.h"
#include "painting/PartMarkers.h"

namespace {
// Not owned; Awake sets it and the viewer's end clears it.
VV* current = nullptr;
}

const std::array<std::string, 5> VV::ColorProperties = {"_Color", "_Color1", "_Color2", "_Color3",
                                                        "_Color4"};

VV* VV::Current() {
    return current;
}

// Registered on Awake, not construction: the type registry builds instances that never live.
VV::VV() = default;

void VV::Awake() {
    current = this;
}

VV::~VV() {
    if (current == this) current = nullptr;
}

void VV::OnDestroy() {
    // The comparison keeps an older viewer's end from unregistering a newer one.
    if (current == this) current = nullptr;
}

PaintingScreen* VV::paintingScreen() const {
    return dynamic_cast<PaintingScreen*>(UIPaintingController.get());
}

const Project::Core::DefaultSettingsPreset* VV::DefaultSettings() const {
    auto* presets = Project::Core::PresetsData::Instance();
    return presets ? presets->DefaultSettings() : nullptr;
}

void VV::SetCurCharacterSettings() {
    isPlaing = false;
    // Colliders go before the meshes they point to, and both before the lists are refilled.
    for (auto& collider : Colliders)
        if (collider) Engine::Object::DestroyImmediate(collider.get());
    for (auto& mesh : Meshs)
        mesh.reset();

    Objects.clear();
    if (RootObject)
        for (Engine::SkinnedMeshRenderer* part :
             RootObject->gameObject()->GetComponentsInChildren<Engine::SkinnedMeshRenderer>())
            Objects.emplace_back(part);

    // All lists get the full count, so a part skipped below keeps null entries and later indexes
    // do not shift.
    const size_t count = Objects.size();
    isPaintingParts.assign(count, false);
    CurMaterials.assign(count, nullptr);
    Colliders.assign(count, nullptr);
    Meshs.clear();
    Meshs.resize(count);

    for (size_t i = 0; i < count; ++i) {
        Engine::SkinnedMeshRenderer* part = Objects[i].get();
        Engine::GameObject* object = part->gameObject();
        if (object->GetComponent<UnSelectRender>()) continue;
        auto mesh = std::make_unique<Engine::Mesh>();
        mesh->SetName(object->name());
        part->BakeMesh(mesh.get());
        auto* collider = object->AddComponent<Engine::MeshCollider>();
        // The collider is given a plain pointer. Moving the unique_ptr into Meshs leaves the mesh
        // at the same address, so the pointer stays valid.
        collider->SetSharedMesh(mesh.get());
        Colliders[i] = collider;
        Meshs[i] = std::move(mesh);
        object->SetLayer(CharacterLayerID);
    }
}

void VV::HideCharacters() {
    for (auto& [name, character] : CharactersByName)
        if (character && character->Model && character->Model->activeInHierarchy())
            character->Model->SetActive(false);
    HideBackgrounds();
    CurentCharacter = nullptr;
    selectIndex = -1;
    // Differs from selectIndex, so the old and current selection do not compare equal after
    // hiding.
    selectOldIndex = -2;
}

void VV::HideBackgrounds() {
    for (auto& background : Backgrounds)
        if (background) background->SetActive(false);
}

void VV::ShowBackground(int forceIndex) {
    const int count = int(Backgrounds.size());
    if (count == 0) return;
    // A negative index asks for a random background.
    if (forceIndex < 0) {
        std::random_device seed;
        forceIndex = std::uniform_int_distribution<int>(0, count - 1)(seed);
    }
    // Wraps past the end: with three backgrounds, 2 + 1 gives 3 and becomes 0.
    if (forceIndex >= count) forceIndex = 0;
    // Stored even when the slot is empty, so the next change moves on from it.
    curentBackground = forceIndex;
    if (Backgrounds[size_t(forceIndex)]) Backgrounds[size_t(forceIndex)]->SetActive(true);
}

void VV::ChangeBackground() {
    // Needed first, since ShowBackground only switches one on. From the initial -1 the next index
    // is 0, not a random pick.
    HideBackgrounds();
    ShowBackground(curentBackground + 1);
}
