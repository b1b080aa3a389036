#pragma once
// VV: the painting viewer. One lives on an object of the main scene, behind the interface. It
// owns one instance of every character the presets name, shows one at a time in its pose, and
// keeps the part list — per part its renderer, collider, baked mesh, painted flag and material
// instance, the same index naming the same part in all five — that camera control, selection,
// colouring and completion work on. Screens reach it through VV::Current().
//
// The work is split by concern over several files:
//   VV.cpp           creation, the part list, hiding characters, backgrounds
//   VVStart.cpp      start with the scene, showing a character by preset
//   VVCamera.cpp     the per-frame update, touch and mouse, easing, camera modes, swipe lesson
//   VVSelection.cpp  tap hit test, selecting and resetting, layer keywords, the last-part pick
//   VVFraming.cpp    framing a part or the whole character, height limits, screen anchors
//   VVColours.cpp    colouring, stored colours, change detection, completion, the ripple
//
// Mouse: the input layer's left button drives touch 0, so on a desktop a click is a tap and a
// held drag turns the camera through the touch handling (MobileUpdate), exactly as a finger and
// a touch replay do. Each frame runs either MobileUpdate (some touch is down) or, with no touch
// at all, the mouse variant EditorUpdate, which then only sees the wheel (a zoom of 3 degrees a
// notch once the tutorial has ended) and a left button that does not drive touch 0.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/DefaultSettingsPreset.h"
#include "data/ModelPreset.h"
#include "data/OverviewType.h"
#include "data/SettingsPrefs.h"
#include "painting/CharacterModel.h"
#include "painting/Flash.h"
#include "painting/FocusCameraController.h"
#include "painting/PaintingScreen.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"

class VV : public Engine::Behaviour {
public:
    enum class CameraRotateMode { Orbital = 0, Plane = 1 };

    // The one ripple of the viewer: where it starts, how far it has opened, when it restarts.
    class RippleState {
    public:
        float RippleColorIntensity = 1;
        Engine::Vector4 RippleOrigin{0, 0, 0, 0};  // w: the open value last sent
        float RippleRadius = 15;
        float RippleWight = 1;
        Engine::Vector2 VectorShader{0, 0};
        float RippleOpenValue = 0;
        float WeitTimer = 0;

        void Setup(float rippleWight, float rippleRadius, const Engine::Vector3& rippleOrigin,
                   float openValue, float weitTimer);
        // Restarts from 0 after `weitTime` seconds and sends the globals at once.
        void ResetState(float weitTime);
        // Sends "_RippleOrigin" (w = the open value) and "_RippleRadiusWidth".
        void SetUpdate();
    };

    // Material colour property of each colour layer, by layer.
    static const std::array<std::string, 5> ColorProperties;

    // The live viewer, or null.
    static VV* Current();

    VV();
    ~VV() override;

    // ---- scene fields ----
    Engine::Ref<Engine::Transform> CameraPivot;
    Engine::Ref<Engine::Transform> CameraTransform;
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<FocusCameraController> focusCameraController;
    Engine::Ref<Engine::AudioClip> selectPartSound;
    std::vector<Engine::Ref<Engine::GameObject>> Backgrounds;
    int curentBackground = -1;
    int countClick = 0;
    Engine::Ref<Engine::Transform> FocusCameraPivot;
    Engine::Ref<Engine::Transform> FocusGhostCameraTransform;
    CameraRotateMode CamRotateMode = CameraRotateMode::Orbital;
    bool autoFocus = false;
    float maxFov = 0;
    std::vector<float> angle;
    float cameraFov = 1;
    float defaultFovCharacter = 1;
    float ScreenWidth = 1;
    float ScreenHeight = 1;
    float ScreenRatio = 1;
    Engine::Ref<::Flash> Flash;
    Engine::Ref<Engine::PlayableDirector> CutScene;
    bool isPlaing = false;
    std::vector<Engine::Ref<Engine::ParticleSystem>> MagicPaint;
    Engine::LayerMask CharacterLayer;
    int CharacterLayerID = 0;
    Engine::LayerMask SelectPart;
    int SelectPartLayerID = 0;
    Engine::Ref<Engine::Transform> RootObject;

    // ---- the part list: rebuilt together for the shown character ----
    std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> Objects;
    std::vector<Engine::Ref<Engine::MeshCollider>> Colliders;  // null for UnSelectRender parts
    std::vector<std::unique_ptr<Engine::Mesh>> Meshs;          // the baked mesh each collider uses
    std::vector<bool> isPaintingParts;
    std::vector<Engine::Ref<Engine::Material>> CurMaterials;

    Engine::Ref<Engine::SkinnedMeshRenderer> SelectObjects;
    float CenterPositionOffset = 0;
    int selectIndex = -1;
    int tutorialIndex = 3;
    OverviewType selectType = OverviewType::None;
    int selectOldIndex = -1;
    int LayerSelect = 0;
    Engine::Ref<Engine::UI::Image> PhotoFrame;
    Engine::Ref<Engine::Transform> new_View;
    bool lockRotation = false;
    float rotationLerpCoefficient = 0;
    float timerTouch = 0;
    Engine::Vector3 startRotationShip;
    Engine::Vector3 rotationShip;
    Engine::Vector3 nextRotationShip;
    Engine::Vector3 selectCenterPosition;
    Engine::Vector3 nextSelectCenterPosition;
    Engine::Vector3 selectCenterPositionOffset;
    float centerPositionMoveSpeed = 0;
    Engine::Vector3 upDownStartPosition;
    Engine::Color paintColor = Engine::Color::white();
    Engine::Color outlineColor = Engine::Color::white();
    Engine::Color colorDefault{0.75f, 0.75f, 0.75f, 0.75f};
    float lockSelectObjectTime = 0;
    RippleState RippleStates;
    int shaderID_Saturate = 0, shaderID_Outline = 0, shaderID_OutlineColor = 0,
        shaderID_RimColor = 0, shaderID_RippleOrigin = 0, shaderID_RippleRadiusWidth = 0,
        shaderID_BlinkColor = 0, shaderID_outlineNoiseSpeed = 0, shaderID_outlineNoiseTiling = 0,
        shaderID_outlineNoisePower = 0, shaderID_outlineFresnelPower = 0;
    std::map<std::string, Engine::Ref<CharacterModel>> CharactersByName;
    Engine::Ref<CharacterModel> CurentCharacter;
    Engine::Ref<Project::Core::ModelPreset> CurrentModelPreset;
    bool saturateAllObjectIsOneSelect = false;
    // The screen in front (a component that is a PaintingScreen); see paintingScreen().
    Engine::Ref<Engine::Behaviour> UIPaintingController;
    std::vector<Engine::UI::RaycastResult> results;

    // ---- VV.cpp ----
    const Project::Core::DefaultSettingsPreset* DefaultSettings() const;
    bool LockRotation() const { return lockRotation; }
    void SetLockRotation(bool locked) { lockRotation = locked; }
    // The screen behind UIPaintingController, or null (the palette then counts as closed).
    PaintingScreen* paintingScreen() const;
    // Hides every character and background and clears the selection.
    void HideCharacters();
    // Shows the next background, wrapping to the first.
    void ChangeBackground();
    void SetCurCharacterSettings();
    void HideBackgrounds();
    void ShowBackground(int forceIndex);

    // ---- VVStart.cpp ----
    void ShowCharacterByPreset(Project::Core::ModelPreset* preset);

    // ---- VVCamera.cpp ----
    void ChangeCameraMode(CameraRotateMode mode);
    // True while the pivot is more than 0.005 from the look-at point.
    bool IsCameraMoving() const;
    const Project::Core::SettingsPrefs* Settings() const;
    float SpeedX() const;
    float SpeedY() const;
    float PerspectiveZoomSpeed() const;
    float OrthoZoomSpeed() const;
    float SpeedXMobile() const;
    float SpeedYMobile() const;
    float PerspectiveZoomSpeedMobile() const;
    float OrthoZoomSpeedMobile() const;
    void MobileUpdate();
    void EditorUpdate();
    void UpdateMoveUpDown();
    void CheckTutorialSwipeEnd();

    // ---- VVSelection.cpp ----
    // Hit test at a screen point (pixels from the bottom left); selects the part hit.
    void TrySelectObject(const Engine::Vector3& inputPosition);
    // Selects the part, or deselects it when it is the part selected before.
    void SelectObject(Engine::GameObject* go);
    void ResetSelectedObject();
    void setSelectMatrix(bool clear);
    // Re-bakes every part's collider mesh in the current pose.
    void ResetMesh();
    float GetFocusFov(int selectIndex, float halfFov, bool widthMatch);
    float GetCharaterFov(bool widthMath);
    Engine::Routine UpdateFov();
    float GetCameraMaxY() const;
    float GetCameraMinY() const;
    float GetCameraDefaultPosition() const { return GetCameraMaxY() * 0.5f; }
    Engine::Vector3 GetTutorialItemPosition() const;
    Engine::Vector3 GetCharacterCenterPosition() const;
    bool IsPointerOverUIObject();
    // The per-frame refinement while a part is selected: framing, outline width, ripple.
    void UpdateSelected();
    void CheckLastUnpaintedObject();

    // ---- VVColours.cpp ----
    void SetColor(const Engine::UI::Image* image);
    // The same for a colour not held by an image (the keyboard path).
    void SetColor(const Engine::Color& color);
    void SetLayer(int layer);
    int GetLayerCount() const;
    void ResetColors(bool isResetToSave);
    bool IsChangePainting() const;
    bool IsPaintingComplete() const { return isPaintingComplie(); }
    bool isPaintingComplie() const;
    void PlayWinAnim();
    void ItemSonarBlink();
    // Starts the win sequence once when the painting is complete and the palette closed.
    void CheckWin();

    template <class V>
    void Reflect(V& v) {
        v.Field("CameraPivot", CameraPivot);
        v.Field("CameraTransform", CameraTransform);
        v.Field("camera", camera);
        v.Field("focusCameraController", focusCameraController);
        v.Field("selectPartSound", selectPartSound);
        v.Field("Backgrounds", Backgrounds);
        v.Field("FocusCameraPivot", FocusCameraPivot);
        v.Field("FocusGhostCameraTransform", FocusGhostCameraTransform);
        v.Field("CenterPositionOffset", CenterPositionOffset);
        v.Field("Flash", Flash);
        v.Field("CutScene", CutScene);
        v.Field("MagicPaint", MagicPaint);
        v.Field("CharacterLayer", CharacterLayer.value);
        v.Field("SelectPart", SelectPart.value);
        v.Field("RootObject", RootObject);
        v.Field("selectIndex", selectIndex);
        v.Field("selectType", selectType);
        v.Field("LayerSelect", LayerSelect);
        v.Field("PhotoFrame", PhotoFrame);
        v.Field("saturateAllObjectIsOneSelect", saturateAllObjectIsOneSelect);
        v.Field("UIPaintingController", UIPaintingController);
    }

protected:
    void Awake() override;   // registers as Current
    void Start() override;   // VVStart.cpp
    void Update() override;  // VVCamera.cpp
    void OnDestroy() override;
};
