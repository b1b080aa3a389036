#pragma once
// A painting viewer on a tiny character for the viewer's tests: boxes standing on the ground as
// parts (the one at index 3 is the tutorial part), the camera rig and its ghost twin, known camera
// tuning, and a painting screen that only records what the viewer asks of it.
#include <memory>
#include <string>
#include <vector>

#include "data/PrefsData.h"
#include "data/PresetsData.h"
#include "painting/CharacterModel.h"
#include "painting/PaintingScreen.h"
#include "painting/PartMarkers.h"
#include "painting/VV.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/LayerMask.h"
#include "platform/testing/Harness.h"

namespace VVTesting {

using namespace Engine;

class RecordingScreen : public Behaviour, public PaintingScreen {
public:
    bool open = false;
    // Off: the palette never opens, so every tap reaches the viewer.
    bool opensOnRequest = true;
    float closeTime = 0;
    int opened = 0, closed = 0;

    bool IsPaletteOpen() const override { return open; }
    float CloseTime() const override { return closeTime; }
    void OnBtnOpenPalette() override {
        ++opened;
        if (opensOnRequest) open = true;
    }
    void OnBtnClosePalette() override {
        ++closed;
        open = false;
        closeTime = Time::time();
    }
};

// One box of the character: its name, its centre and its size in world units.
struct PartSpec {
    std::string name;
    Vector3 center;
    Vector3 size;
    bool ignoreAutoFocus = false;
    bool unselectable = false;
    // Skinned to a bone of its own ("<name>Bone"), placed where the part is.
    bool boned = false;
};

// Shoes, legs, body, hair (the tutorial part, index 3) and arms, 1.6 units tall in all.
inline std::vector<PartSpec> StandardParts() {
    return {
        {"Shoes", {0, 0.075f, 0}, {0.5f, 0.15f, 0.4f}},
        {"Legs", {0, 0.375f, 0}, {0.4f, 0.45f, 0.3f}},
        {"Body", {0, 0.9f, 0}, {0.6f, 0.6f, 0.4f}},
        {"Hair", {0, 1.4f, 0}, {0.5f, 0.4f, 0.5f}},
        {"Arms", {0, 0.9f, 0}, {1.2f, 0.15f, 0.15f}},
    };
}

// How a press reaches the viewer: a finger, the left mouse button driving touch 0 (the desktop),
// or the mouse on its own (the mouse variant of the viewer).
enum class Pointer { Finger, MouseAsTouch, MouseOnly };
inline const char* Name(Pointer p) {
    return p == Pointer::Finger ? "finger" : p == Pointer::MouseAsTouch ? "mouse" : "mouse only";
}

constexpr int kCharacterLayer = 8;
constexpr int kSelectionLayer = 9;

class ViewerRig {
public:
    explicit ViewerRig(std::vector<PartSpec> parts = StandardParts(),
                       Testing::HarnessOptions options = {})
        : h(options) {
        h.NewScene();
        defaults = std::make_unique<Project::Core::DefaultSettingsPreset>();
        defaults->SensivityRangeMobile.X = {10, 30};
        defaults->SensivityRangeMobile.Y = {20, 40};
        defaults->SensivityRangeMobile.PerspectiveZoom = {10, 30};
        defaults->SensivityRangeMobile.OrthoZoom = {0.5f, 1.5f};
        defaults->SensivityRangeEditor.X = {1, 3};
        defaults->SensivityRangeEditor.Y = {2, 6};
        defaults->SensivityRangeEditor.PerspectiveZoom = {4, 12};
        defaults->SensivityRangeEditor.OrthoZoom = {0.2f, 0.6f};
        defaults->MinFov = 8;
        defaults->MaxFov = 60;
        defaults->CameraUpDownSpeedMobile = 0.01f;
        defaults->CameraUpDownSpeed = 0.01f;
        defaults->OutlineColor = Color(1, 0.9f, 0.3f, 1);
        Project::Core::PresetsData::Instance()->SetDefaultSettings(defaults.get());
        prefs().Settings().Sensitivity = 50;

        material = std::make_unique<Material>("Lit");
        material->SetName("Part");
        cube = Mesh::Create(Mesh::Primitive::Cube);
        cube->SetName("Cube");

        GameObject* pivot = h.Create("CameraPivot");
        pivot->transform()->SetPosition({0, 0.8f, 0});
        GameObject* cam = h.Create("Main Camera");
        cam->transform()->SetParent(pivot->transform(), false);
        cam->transform()->SetLocalPosition({0, 0, -4});
        camera = cam->AddComponent<Camera>();
        camera->fieldOfView = 40;
        GameObject* ghostPivot = h.Create("FocusCameraPivot");
        ghostPivot->transform()->SetPosition({0, 0.8f, 0});
        GameObject* ghost = h.Create("FocusGhostCamera");
        ghost->transform()->SetParent(ghostPivot->transform(), false);
        ghost->transform()->SetLocalPosition({0, 0, -4});

        GameObject* root = h.Create("Characters");
        GameObject* character = h.Create("Tiny");
        character->transform()->SetParent(root->transform(), false);
        model = character->AddComponent<CharacterModel>();
        GameObject* body = h.Create("Model");
        body->transform()->SetParent(character->transform(), false);
        model->Model = body;
        for (const PartSpec& spec : parts) {
            GameObject* part = h.Create(spec.name);
            part->transform()->SetParent(body->transform(), false);
            part->transform()->SetPosition(spec.center);
            part->transform()->SetLocalScale(spec.size);
            auto* renderer = part->AddComponent<SkinnedMeshRenderer>();
            renderer->sharedMesh = cube.get();
            if (spec.boned) {
                GameObject* bone = h.Create(spec.name + "Bone");
                bone->transform()->SetParent(body->transform(), false);
                bone->transform()->SetPosition(spec.center);
                auto mesh = Mesh::Create(Mesh::Primitive::Cube);
                BoneWeight w;
                w.weight[0] = 1;
                mesh->boneWeights.assign(mesh->vertices.size(), w);
                mesh->bindposes = {bone->transform()->worldToLocalMatrix() *
                                   part->transform()->localToWorldMatrix()};
                renderer->bones = {bone->transform()};
                renderer->sharedMesh = mesh.get();
                skinnedMeshes.push_back(std::move(mesh));
            }
            renderer->sharedMaterial = material.get();
            if (spec.ignoreAutoFocus) part->AddComponent<IgnoreAutoFocus>();
            if (spec.unselectable) part->AddComponent<UnSelectRender>();
        }

        GameObject* screenObject = h.Create("PaintingScreen");
        screen = screenObject->AddComponent<RecordingScreen>();

        GameObject* viewer = h.Create("Viewer");
        vv = viewer->AddComponent<VV>();
        vv->CameraPivot = pivot->transform();
        vv->CameraTransform = cam->transform();
        vv->camera = camera;
        vv->FocusCameraPivot = ghostPivot->transform();
        vv->FocusGhostCameraTransform = ghost->transform();
        vv->RootObject = root->transform();
        // Taps reach the selected part too, so that a second tap can release it.
        vv->CharacterLayer.value = (1 << kCharacterLayer) | (1 << kSelectionLayer);
        vv->SelectPart.value = 1 << kSelectionLayer;
        vv->UIPaintingController = screen;
        h.Step();  // the viewer starts

        vv->CharacterLayerID = kCharacterLayer;
        vv->SelectPartLayerID = kSelectionLayer;
        vv->ScreenWidth = float(options.width);
        vv->ScreenHeight = float(options.height);
        vv->ScreenRatio = vv->ScreenHeight / vv->ScreenWidth;
        vv->angle.assign(18, 0);
        vv->selectIndex = -1;
        vv->selectOldIndex = -1;
        vv->new_View = pivot->transform();
        vv->selectCenterPosition = vv->nextSelectCenterPosition = pivot->transform()->position();
        vv->selectCenterPositionOffset = cam->transform()->localPosition();
        vv->rotationShip = vv->nextRotationShip = vv->startRotationShip =
            pivot->transform()->localEulerAngles();
        vv->CurentCharacter = model;
        vv->SetCurCharacterSettings();
        vv->ResetColors(false);
    }

    static Project::Core::PrefsData& prefs() { return *Project::Core::PrefsData::Instance(); }
    static Project::Core::TutorialPrefs& tutorial() { return prefs().Tutorial(); }
    // The tutorial done with: every gesture and every part answers.
    static void FinishTutorial() {
        tutorial().IsTutorEnded = true;
        tutorial().IsSwipeEnded = true;
    }

    // Frames the whole character as a show does, and lets the camera settle on it.
    void FrameCharacter(int settleFrames = 240) {
        vv->StartCoroutine(vv->UpdateFov());
        h.Steps(settleFrames);
    }

    int PartIndex(const std::string& name) const {
        for (size_t i = 0; i < vv->Objects.size(); ++i)
            if (vv->Objects[i]->gameObject()->name() == name) return int(i);
        return -1;
    }
    SkinnedMeshRenderer* Part(const std::string& name) const {
        const int i = PartIndex(name);
        return i >= 0 ? vv->Objects[size_t(i)].get() : nullptr;
    }
    // Where the part's centre is on the screen now.
    Vector2 OnScreen(const std::string& name) const {
        return camera->WorldToScreenPoint(Part(name)->bounds().center).xy();
    }

    // A press at `at`, held still for `frames` frames after the one it lands in, then lifted.
    void Press(Pointer pointer, Vector2 at, int frames) {
        Down(pointer, at);
        h.Step();
        h.Steps(frames);
        Up(pointer);
        h.Step();
    }
    // A press at `from` that moves by `step` on each of `frames` frames, then lifts; it first
    // waits out the tap window so that it is a drag and nothing else.
    void Drag(Pointer pointer, Vector2 from, Vector2 step, int frames) {
        Down(pointer, from);
        h.Step();
        h.Steps(15);
        Vector2 at = from;
        for (int i = 0; i < frames; ++i) {
            at += step;
            Move(pointer, at);
            h.Step();
        }
        Up(pointer);
        h.Step();
    }
    // Steps a frame first for the mouse, which moves to the point before it presses.
    void Down(Pointer pointer, Vector2 at) {
        if (pointer == Pointer::Finger) return h.TouchDown(1, at);
        Input::state().mouseDrivesTouch = pointer == Pointer::MouseAsTouch;
        // The pointer gets there first, as a hand moves it, so the press adds no movement.
        h.MouseMove(at);
        h.Step();
        h.MouseButton(0, true);
    }
    void Move(Pointer pointer, Vector2 at) {
        if (pointer == Pointer::Finger) return h.TouchMove(1, at);
        h.MouseMove(at);
    }
    void Up(Pointer pointer) {
        if (pointer == Pointer::Finger) return h.TouchUp(1);
        h.MouseButton(0, false);
    }

    Testing::Harness h;
    std::unique_ptr<Project::Core::DefaultSettingsPreset> defaults;
    std::unique_ptr<Material> material;
    std::unique_ptr<Mesh> cube;
    std::vector<std::unique_ptr<Mesh>> skinnedMeshes;
    Camera* camera = nullptr;
    CharacterModel* model = nullptr;
    RecordingScreen* screen = nullptr;
    VV* vv = nullptr;
};

}  // namespace VVTesting
