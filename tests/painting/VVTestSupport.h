#pragma once
// Helpers of the viewer's tests: the viewer on a small rig in an empty scene (pivot and camera,
// a root for the characters, three backgrounds, two sparkle systems, a win timeline, a photo
// frame and a stand-in painting screen), characters made of boxes, and colour checks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "data/DefaultSettingsPreset.h"
#include "data/ModelPreset.h"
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
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Image.h"

// What the viewer asks of the screen in front of it, held in plain fields.
class FakePaintingScreen : public Engine::Behaviour, public PaintingScreen {
public:
    bool paletteOpen = false;
    float closeTime = 0;
    bool IsPaletteOpen() const override { return paletteOpen; }
    float CloseTime() const override { return closeTime; }
    void OnBtnOpenPalette() override { paletteOpen = true; }
    void OnBtnClosePalette() override { paletteOpen = false; }
};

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

#define EXPECT_COLOR(actual, expected) \
    EXPECT_PRED2(SameColor, actual, expected) << Text(actual) << " vs " << Text(expected)

class VVRig {
public:
    static constexpr Engine::Color kBase{0.2f, 0.4f, 0.6f, 1.0f};

    // The rig in a new scene of `h`; the viewer starts in the next frame stepped.
    explicit VVRig(Engine::Testing::Harness& h) {
        using namespace Engine;
        h.NewScene();
        settings = std::make_unique<Project::Core::DefaultSettingsPreset>();
        settings->RippleWight = 0.3f;
        settings->RippleRadius = 7;
        settings->Speed = 4;
        settings->OutlineColor = Color(1, 0.5f, 0, 1);
        settings->RimLightColor = Color(0.1f, 0.2f, 0.3f, 1);
        settings->BlinkColor = Color(0.9f, 0.8f, 0.7f, 0.5f);
        settings->OutlineNoiseSpeed = 2;
        settings->OutlineNoiseTiling = 3;
        settings->OutlineNoisePower = 4;
        settings->OutlineFresnelPower = 5;
        Project::Core::PresetsData::Instance()->SetDefaultSettings(settings.get());

        GameObject* pivot = h.Create("CameraPivot");
        pivot->transform()->SetPosition(Vector3(0, 1, 0));
        pivot->transform()->SetLocalEulerAngles(Vector3(10, 20, 0));
        GameObject* cameraObject = h.Create("Camera");
        cameraObject->transform()->SetParent(pivot->transform(), false);
        cameraObject->transform()->SetLocalPosition(Vector3(0, 0, -6));
        camera = cameraObject->AddComponent<Camera>();
        GameObject* focusPivot = h.Create("FocusCameraPivot");
        GameObject* ghost = h.Create("FocusGhostCamera");
        ghost->transform()->SetParent(focusPivot->transform(), false);

        root = h.Create("Characters");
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
        screen = h.Create("PaintingScreen")->AddComponent<FakePaintingScreen>();

        controller = std::make_unique<AnimatorController>();
        controller->parameters = {{"PaintPose_ID", AnimatorParameterType::Int, 0},
                                  {"isPaintComplete", AnimatorParameterType::Trigger, 0}};
        controller->states = {{"Idle"}, {"Win"}};
        AnimatorTransition win;
        win.to = "Win";
        win.conditions = {{"isPaintComplete", AnimatorConditionMode::If, 0}};
        controller->transitions = {win};

        viewer = h.Create("Viewer")->AddComponent<VV>();
        viewer->CameraPivot = pivot->transform();
        viewer->CameraTransform = cameraObject->transform();
        viewer->camera = camera;
        viewer->FocusCameraPivot = focusPivot->transform();
        viewer->FocusGhostCameraTransform = ghost->transform();
        viewer->RootObject = root->transform();
        for (GameObject* b : backgrounds)
            viewer->Backgrounds.emplace_back(b);
        viewer->CutScene = director;
        for (ParticleSystem* s : sparkles)
            viewer->MagicPaint.emplace_back(s);
        viewer->CharacterLayer.value = LayerMask::GetMask("Character");
        viewer->SelectPart.value = LayerMask::GetMask("Selection");
        viewer->PhotoFrame = photoFrame;
        viewer->UIPaintingController = screen;
    }

    // A character of boxes stacked upward under the root, each part its own material.
    CharacterModel* AddCharacter(const std::string& name, const std::vector<TinyPart>& parts) {
        using namespace Engine;
        GameObject* character = GameObject::Create(name);
        character->transform()->SetParent(root->transform(), false);
        auto* model = character->AddComponent<CharacterModel>();
        GameObject* body = GameObject::Create("Model");
        body->transform()->SetParent(character->transform(), false);
        auto* animator = body->AddComponent<Animator>();
        animator->runtimeAnimatorController = controller.get();
        model->Model = body;
        model->Animator = animator;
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
        return model;
    }

    Engine::Material* MakeMaterial(int layers) {
        auto material = std::make_unique<Engine::Material>("Part");
        for (int layer = 0; layer < layers && layer < 5; ++layer)
            material->SetColor(VV::ColorProperties[size_t(layer)], kBase);
        if (layers > 0) material->SetFloat("_LayerColor", float(layers - 1));
        materials.push_back(std::move(material));
        return materials.back().get();
    }

    // A preset naming `character` (its prefab holds only the name, as the viewer reads it).
    Project::Core::ModelPreset* MakePreset(const std::string& character,
                                           Project::Core::PoseType pose) {
        auto prefab = std::make_unique<Engine::Prefab>();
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
    void Adopt(CharacterModel* model) {
        viewer->CharactersByName[model->gameObject()->name()] = model;
    }

    std::unique_ptr<Project::Core::DefaultSettingsPreset> settings;
    std::unique_ptr<Engine::TimelineAsset> timeline;
    std::unique_ptr<Engine::AnimatorController> controller;
    std::vector<std::unique_ptr<Engine::Material>> materials;
    std::vector<std::unique_ptr<Engine::Prefab>> prefabs;
    std::vector<std::unique_ptr<Project::Core::ModelPreset>> presets;
    Engine::Camera* camera = nullptr;
    Engine::GameObject* root = nullptr;
    std::vector<Engine::GameObject*> backgrounds;
    Engine::PlayableDirector* director = nullptr;
    std::vector<Engine::ParticleSystem*> sparkles;
    Engine::UI::Image* photoFrame = nullptr;
    FakePaintingScreen* screen = nullptr;
    VV* viewer = nullptr;
};

// ---- the camera and selection tests' rig ----
// A painting viewer on a tiny character for the viewer's tests: boxes standing on the ground as
// parts (part 3 is the tutorial part), the camera rig and its ghost twin, known camera tuning,
// and a painting screen that only records what the viewer asks of it.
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
        defaults->MinFov = 18;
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
        cam->transform()->SetLocalPosition({0, 0, -5});
        camera = cam->AddComponent<Camera>();
        camera->fieldOfView = 40;
        GameObject* ghostPivot = h.Create("FocusCameraPivot");
        ghostPivot->transform()->SetPosition({0, 0.8f, 0});
        GameObject* ghost = h.Create("FocusGhostCamera");
        ghost->transform()->SetParent(ghostPivot->transform(), false);
        ghost->transform()->SetLocalPosition({0, 0, -5});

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
        vv->CharacterLayer.value = 1 << kCharacterLayer;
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
    Camera* camera = nullptr;
    CharacterModel* model = nullptr;
    RecordingScreen* screen = nullptr;
    VV* vv = nullptr;
};

}  // namespace VVTesting
