#pragma once
// The painting viewer's test rig: the viewer with its camera rig (pivot, camera and their ghost
// twin), a root for the characters and a painting screen that only records what the viewer asks
// of it, in a new scene. Two ways to build it:
// - over a tiny character shown at once (`ViewerRig(parts, options)`): boxes standing on the
//   ground as parts (the one at index 3 is the tutorial part), known camera tuning, a harness of
//   its own, and presses, drags and moves of a finger or the mouse;
// - on a stage (`ViewerRig(h)`, on the given harness; the viewer starts in the next frame):
//   three backgrounds, two sparkle systems, a win timeline and a photo frame, with characters
//   of stacked boxes added by the test (`AddCharacter`, `MakePreset`, `Adopt`).
// And colour checks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "data/DefaultSettingsPreset.h"
#include "data/ModelPreset.h"
#include "data/PrefsData.h"
#include "data/PresetsData.h"
#include "painting/CharacterModel.h"
#include "painting/PaintingScreen.h"
#include "painting/PartMarkers.h"
#include "painting/VV.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/core/Assets.h"
#include "platform/core/Resources.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Image.h"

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

// One box of a test character.
struct TinyPart {
    std::string name;
    int layers = 1;  // colour layers its material holds, "_Color" first; 0: none at all
    bool unselectable = false;
    float height = 1;
};

inline bool SameColor(const Engine::Color& a, const Engine::Color& b) {
    return std::abs(a.r - b.r) < 1e-6f && std::abs(a.g - b.g) < 1e-6f &&
           std::abs(a.b - b.b) < 1e-6f && std::abs(a.a - b.a) < 1e-6f;
}

inline std::string Text(const Engine::Color& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

#define EXPECT_COLOR(actual, expected)                   \
    EXPECT_PRED2(VVTesting::SameColor, actual, expected) \
        << VVTesting::Text(actual) << " vs " << VVTesting::Text(expected)

class ViewerRig {
public:
    static constexpr Engine::Color kBase{0.2f, 0.4f, 0.6f, 1.0f};

    // Over a tiny character of `parts`, shown and tuned, on a harness of its own.
    explicit ViewerRig(std::vector<PartSpec> parts = StandardParts(),
                       Testing::HarnessOptions options = {})
        : ownHarness(std::make_unique<Testing::Harness>(options)), h(*ownHarness) {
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

        BuildCameraRig("Main Camera", {0, 0.8f, 0}, Vector3::zero(), -4, true);
        camera->fieldOfView = 40;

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

        AddViewer();
        // Taps reach the selected part too, so that a second tap can release it.
        vv->CharacterLayer.value = (1 << kCharacterLayer) | (1 << kSelectionLayer);
        vv->SelectPart.value = 1 << kSelectionLayer;
        h.Step();  // the viewer starts

        Transform* pivot = vv->CameraPivot.get();
        Transform* cam = vv->CameraTransform.get();
        vv->CharacterLayerID = kCharacterLayer;
        vv->SelectPartLayerID = kSelectionLayer;
        vv->ScreenWidth = float(options.width);
        vv->ScreenHeight = float(options.height);
        vv->ScreenRatio = vv->ScreenHeight / vv->ScreenWidth;
        vv->angle.assign(18, 0);
        vv->selectIndex = -1;
        vv->selectOldIndex = -1;
        vv->new_View = pivot;
        vv->selectCenterPosition = vv->nextSelectCenterPosition = pivot->position();
        vv->selectCenterPositionOffset = cam->localPosition();
        vv->rotationShip = vv->nextRotationShip = vv->startRotationShip = pivot->localEulerAngles();
        vv->CurentCharacter = model;
        vv->SetCurCharacterSettings();
        vv->ResetColors(false);
    }

    // On a stage in a new scene of `harness`; the viewer starts in the next frame stepped.
    explicit ViewerRig(Testing::Harness& harness) : h(harness) {
        h.NewScene();
        defaults = std::make_unique<Project::Core::DefaultSettingsPreset>();
        defaults->RippleWight = 0.3f;
        defaults->RippleRadius = 7;
        defaults->Speed = 4;
        defaults->OutlineColor = Color(1, 0.5f, 0, 1);
        defaults->RimLightColor = Color(0.1f, 0.2f, 0.3f, 1);
        defaults->BlinkColor = Color(0.9f, 0.8f, 0.7f, 0.5f);
        defaults->OutlineNoiseSpeed = 2;
        defaults->OutlineNoiseTiling = 3;
        defaults->OutlineNoisePower = 4;
        defaults->OutlineFresnelPower = 5;
        Project::Core::PresetsData::Instance()->SetDefaultSettings(defaults.get());

        BuildCameraRig("Camera", {0, 1, 0}, {10, 20, 0}, -6, false);
        for (int i = 0; i < 3; ++i)
            backgrounds.push_back(h.Create("Background" + std::to_string(i)));

        timeline = std::make_unique<TimelineAsset>();
        timeline->duration = 10;
        GameObject* cutScene = h.Create("CutScene");
        director = cutScene->AddComponent<PlayableDirector>();
        director->playableAsset = timeline.get();

        for (int i = 0; i < 2; ++i)
            sparkles.push_back(
                h.Create("Sparkle" + std::to_string(i))->AddComponent<ParticleSystem>());

        GameObject* frame = GameObject::Create("PhotoFrame", GameObject::TransformKind::Rect);
        photoFrame = frame->AddComponent<UI::Image>();

        controller = std::make_unique<AnimatorController>();
        controller->parameters = {{"PaintPose_ID", AnimatorParameterType::Int, 0},
                                  {"isPaintComplete", AnimatorParameterType::Trigger, 0}};
        controller->states = {{"Idle"}, {"Win"}};
        AnimatorTransition win;
        win.to = "Win";
        win.conditions = {{"isPaintComplete", AnimatorConditionMode::If, 0}};
        controller->transitions = {win};

        AddViewer();
        for (GameObject* b : backgrounds)
            vv->Backgrounds.emplace_back(b);
        vv->CutScene = director;
        for (ParticleSystem* s : sparkles)
            vv->MagicPaint.emplace_back(s);
        vv->CharacterLayer.value = LayerMask::GetMask("Character");
        vv->SelectPart.value = LayerMask::GetMask("Selection");
        vv->PhotoFrame = photoFrame;
    }

    static Project::Core::PrefsData& prefs() { return *Project::Core::PrefsData::Instance(); }
    static Project::Core::TutorialPrefs& tutorial() { return prefs().Tutorial(); }
    // The tutorial done with: every gesture and every part answers.
    static void FinishTutorial() {
        tutorial().IsTutorEnded = true;
        tutorial().IsSwipeEnded = true;
    }

    // ---- characters added by the test ----

    // A character of boxes stacked upward under the root, each part its own material.
    CharacterModel* AddCharacter(const std::string& name, const std::vector<TinyPart>& parts) {
        GameObject* character = GameObject::Create(name);
        character->transform()->SetParent(root->transform(), false);
        auto* added = character->AddComponent<CharacterModel>();
        GameObject* body = GameObject::Create("Model");
        body->transform()->SetParent(character->transform(), false);
        auto* animator = body->AddComponent<Animator>();
        animator->runtimeAnimatorController = controller.get();
        added->Model = body;
        added->Animator = animator;
        float y = 0;
        for (const TinyPart& p : parts) {
            GameObject* object = GameObject::Create(p.name);
            object->transform()->SetParent(body->transform(), false);
            object->transform()->SetLocalPosition(Vector3(0, y + p.height * 0.5f, 0));
            object->transform()->SetLocalScale(Vector3(1, p.height, 1));
            y += p.height;
            auto* renderer = object->AddComponent<SkinnedMeshRenderer>();
            renderer->sharedMesh = Resources::Load<Mesh>("Builtin/Cube");
            renderer->sharedMaterial = MakeMaterial(p.layers);
            if (p.unselectable) object->AddComponent<UnSelectRender>();
        }
        return added;
    }

    Material* MakeMaterial(int layers) {
        auto made = std::make_unique<Material>("Part");
        for (int layer = 0; layer < layers && layer < 5; ++layer)
            made->SetColor(VV::ColorProperties[size_t(layer)], kBase);
        if (layers > 0) made->SetFloat("_LayerColor", float(layers - 1));
        materials.push_back(std::move(made));
        return materials.back().get();
    }

    // A preset naming `character` (its prefab holds only the name, as the viewer reads it).
    Project::Core::ModelPreset* MakePreset(const std::string& character,
                                           Project::Core::PoseType pose) {
        auto prefab = std::make_unique<Prefab>();
        prefab->SetDocument({{"name", character}});
        auto preset = std::make_unique<Project::Core::ModelPreset>();
        preset->SetName(character + Project::Core::PoseTypeName(pose));
        preset->CharacterModel = prefab.get();
        preset->Pose = pose;
        prefabs.push_back(std::move(prefab));
        presets.push_back(std::move(preset));
        return presets.back().get();
    }

    // Registers a character built here as if the viewer's start had made it.
    void Adopt(CharacterModel* character) {
        vv->CharactersByName[character->gameObject()->name()] = character;
    }

    // ---- the shown tiny character ----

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

    // ---- input ----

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

    // Built on its own: the harness it owns; on a stage: none.
    std::unique_ptr<Testing::Harness> ownHarness;
    Testing::Harness& h;
    std::unique_ptr<Project::Core::DefaultSettingsPreset> defaults;
    Camera* camera = nullptr;
    GameObject* root = nullptr;
    RecordingScreen* screen = nullptr;
    VV* vv = nullptr;

    // The tiny character's.
    std::unique_ptr<Material> material;
    std::unique_ptr<Mesh> cube;
    std::vector<std::unique_ptr<Mesh>> skinnedMeshes;
    CharacterModel* model = nullptr;

    // The stage's, and what characters added to it use.
    std::unique_ptr<TimelineAsset> timeline;
    std::unique_ptr<AnimatorController> controller;
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<Prefab>> prefabs;
    std::vector<std::unique_ptr<Project::Core::ModelPreset>> presets;
    std::vector<GameObject*> backgrounds;
    PlayableDirector* director = nullptr;
    std::vector<ParticleSystem*> sparkles;
    UI::Image* photoFrame = nullptr;

private:
    // Pivot and camera (`cameraName`, `cameraZ` behind the pivot), their ghost twin (where they
    // are when `ghostAlike`, else at the origin), and the characters' root.
    void BuildCameraRig(const char* cameraName, Vector3 pivotAt, Vector3 pivotAngles, float cameraZ,
                        bool ghostAlike) {
        GameObject* pivot = h.Create("CameraPivot");
        pivot->transform()->SetPosition(pivotAt);
        pivot->transform()->SetLocalEulerAngles(pivotAngles);
        GameObject* cam = h.Create(cameraName);
        cam->transform()->SetParent(pivot->transform(), false);
        cam->transform()->SetLocalPosition({0, 0, cameraZ});
        camera = cam->AddComponent<Camera>();
        GameObject* ghostPivot = h.Create("FocusCameraPivot");
        GameObject* ghost = h.Create("FocusGhostCamera");
        ghost->transform()->SetParent(ghostPivot->transform(), false);
        if (ghostAlike) {
            ghostPivot->transform()->SetPosition(pivotAt);
            ghost->transform()->SetLocalPosition({0, 0, cameraZ});
        }
        _ghostPivot = ghostPivot->transform();
        _ghost = ghost->transform();
        root = h.Create("Characters");
    }
    // The stand-in screen and the viewer, wired to the camera rig.
    void AddViewer() {
        screen = h.Create("PaintingScreen")->AddComponent<RecordingScreen>();
        vv = h.Create("Viewer")->AddComponent<VV>();
        vv->CameraPivot = camera->transform()->parent();
        vv->CameraTransform = camera->transform();
        vv->camera = camera;
        vv->FocusCameraPivot = _ghostPivot;
        vv->FocusGhostCameraTransform = _ghost;
        vv->RootObject = root->transform();
        vv->UIPaintingController = screen;
    }

    Transform* _ghostPivot = nullptr;
    Transform* _ghost = nullptr;
};

}  // namespace VVTesting
