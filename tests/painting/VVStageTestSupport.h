/*
 * Builds a complete scene around one viewer, so that a test can set it up, step frames and read
 * the results from public fields. The constructor opens a new scene, registers the default
 * settings, creates the objects and wires them to the viewer, which does not start until the next
 * frame. Characters and changed fields that its start should see therefore go in between
 * construction and the first step. Assets such as materials, presets and the timeline belong to
 * the rig and are handed on as raw pointers, so the rig has to outlive the frames that use them.
 */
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

namespace VVStage {

// What the viewer asks of the screen in front of it, held in plain fields.
class FakePaintingScreen : public Engine::Behaviour, public PaintingScreen {
public:
    // Changed by the viewer through the two button calls, and also free for a test to set
    // directly.
    bool paletteOpen = false;
    // Closing the palette does not update this. A test that depends on the time of closing has to
    // write it itself.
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
    // Serves both as the vertical scale of the box and as the distance by which the next box is
    // raised.
    float height = 1;
};

// Compares channel by channel, alpha included, with a tolerance of a millionth for rounding.
inline bool SameColor(const Engine::Color& a, const Engine::Color& b) {
    return std::abs(a.r - b.r) < 1e-6f && std::abs(a.g - b.g) < 1e-6f &&
           std::abs(a.b - b.b) < 1e-6f && std::abs(a.a - b.a) < 1e-6f;
}

// Prints six decimals per channel, which matches the tolerance above, so a difference that fails
// the comparison is generally visible in the message.
inline std::string Text(const Engine::Color& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

// On a failure both arguments are evaluated a second time for the message, so they should have no
// side effects. The names are fully qualified for use outside this namespace, and more text can be
// streamed after the macro.
#define EXPECT_COLOR(actual, expected)                 \
    EXPECT_PRED2(VVStage::SameColor, actual, expected) \
        << VVStage::Text(actual) << " vs " << VVStage::Text(expected)

class VVRig {
public:
    // Each colour layer of each test material starts with this, so a painted colour must differ
    // from it to be noticed.
    static constexpr Engine::Color kBase{0.2f, 0.4f, 0.6f, 1.0f};

    // The rig in a new scene of `h`; the viewer starts in the next frame stepped.
    explicit VVRig(Engine::Testing::Harness& h) {
        using namespace Engine;
        // Has to come first: the objects created below belong to the scene that is current at that
        // time.
        h.NewScene();
        settings = std::make_unique<Project::Core::DefaultSettingsPreset>();
        settings->RippleWight = 0.3f;
        settings->RippleRadius = 7;
        settings->Speed = 4;
        settings->OutlineColor = Color(1, 0.5f, 0, 1);
        settings->RimLightColor = Color(0.1f, 0.2f, 0.3f, 1);
        settings->BlinkColor = Color(0.9f, 0.8f, 0.7f, 0.5f);
        // These four values all differ, so a test can tell if one outline setting ends up in the
        // place of another.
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
        // The position is local to the pivot, so the camera keeps 6 units from the point (0, 1, 0)
        // and swings around it when the pivot turns.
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
        // Firing the trigger isPaintComplete leads to the state Win, so a test can see from the
        // animator's state that the viewer fired it. PaintPose_ID is there to be written and read
        // back; no transition depends on it.
        controller->parameters = {{"PaintPose_ID", AnimatorParameterType::Int, 0},
                                  {"isPaintComplete", AnimatorParameterType::Trigger, 0}};
        controller->states = {{"Idle"}, {"Win"}};
        AnimatorTransition win;
        win.to = "Win";
        win.conditions = {{"isPaintComplete", AnimatorConditionMode::If, 0}};
        controller->transitions = {win};

        // Created after the objects it refers to and wired in full before any frame runs, because
        // its start works on these fields.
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
        // Both fields hold masks, not layer numbers: layer n is stored as 1 << n.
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
        // Model is the child that carries the animator and the parts. Switching it off hides the
        // boxes, while the character object above it stays active.
        model->Model = body;
        model->Animator = animator;
        float y = 0;
        for (const TinyPart& p : parts) {
            GameObject* object = GameObject::Create(p.name);
            object->transform()->SetParent(body->transform(), false);
            // The running y is the lower edge of the next box, and a cube is placed by its centre.
            // Heights 1 and 0.5 put the centres at 0.5 and 1.25 and leave y at 1.5, so the boxes
            // touch without overlapping.
            object->transform()->SetLocalPosition(Vector3(0, y + p.height * 0.5f, 0));
            object->transform()->SetLocalScale(Vector3(1, p.height, 1));
            y += p.height;
            auto* renderer = object->AddComponent<SkinnedMeshRenderer>();
            renderer->sharedMesh = Resources::Load<Mesh>("Builtin/Cube");
            renderer->sharedMaterial = MakeMaterial(p.layers);
            // The marker component is what makes the viewer treat a part as unselectable.
            if (p.unselectable) object->AddComponent<UnSelectRender>();
        }
        return model;
    }

    // With 3 layers the first three colour properties get the base colour and _LayerColor becomes
    // 2, the index of the last one. With 0 neither is set, which gives a part without paintable
    // layers. The loop stops at five colours.
    Engine::Material* MakeMaterial(int layers) {
        auto material = std::make_unique<Engine::Material>("Part");
        for (int layer = 0; layer < layers && layer < 5; ++layer)
            material->SetColor(VV::ColorProperties[size_t(layer)], kBase);
        if (layers > 0) material->SetFloat("_LayerColor", float(layers - 1));
        materials.push_back(std::move(material));
        // The pointer stays valid as more materials are added: the vector may move its
        // unique_ptrs, but not the materials they own.
        return materials.back().get();
    }

    // A preset naming `character` (its prefab holds only the name, as the viewer reads it).
    Project::Core::ModelPreset* MakePreset(const std::string& character,
                                           Project::Core::PoseType pose) {
        auto prefab = std::make_unique<Engine::Prefab>();
        prefab->SetDocument({{"name", character}});
        auto preset = std::make_unique<Project::Core::ModelPreset>();
        // Character name and pose together make the name, so presets of one character in different
        // poses can be told apart.
        preset->SetName(character + Project::Core::PoseTypeName(pose));
        preset->CharacterModel = prefab.get();
        preset->Pose = pose;
        // The preset already holds the raw pointer to the prefab. Moving the owner into the list
        // does not move the prefab itself.
        prefabs.push_back(std::move(prefab));
        presets.push_back(std::move(preset));
        return presets.back().get();
    }

    // Registers a character built here as if the viewer's start had made it.
    void Adopt(CharacterModel* model) {
        // The key is the name of the character object, not of its Model child. Adopting a second
        // character with the same name replaces the first.
        viewer->CharactersByName[model->gameObject()->name()] = model;
    }

    // The members down to presets are owned by the rig. They are destroyed in reverse order, so
    // the presets go before the prefabs they point to.
    std::unique_ptr<Project::Core::DefaultSettingsPreset> settings;
    std::unique_ptr<Engine::TimelineAsset> timeline;
    std::unique_ptr<Engine::AnimatorController> controller;
    std::vector<std::unique_ptr<Engine::Material>> materials;
    std::vector<std::unique_ptr<Engine::Prefab>> prefabs;
    std::vector<std::unique_ptr<Project::Core::ModelPreset>> presets;
    // From here on the pointers refer to objects of the scene, which the rig does not own or
    // delete.
    Engine::Camera* camera = nullptr;
    Engine::GameObject* root = nullptr;
    std::vector<Engine::GameObject*> backgrounds;
    Engine::PlayableDirector* director = nullptr;
    std::vector<Engine::ParticleSystem*> sparkles;
    Engine::UI::Image* photoFrame = nullptr;
    FakePaintingScreen* screen = nullptr;
    VV* viewer = nullptr;
};

}  // namespace VVStage
