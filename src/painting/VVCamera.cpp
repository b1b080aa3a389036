// The viewer's per-frame update and its camera control: touch (and the mouse through touch 0),
// the mouse wheel, easing toward the targets, the rotation lock and the end of the swipe lesson.
#include <cmath>

#include "data/PrefsData.h"
#include "painting/OrbitAngles.h"
#include "painting/VV.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/EventSystem.h"
#include "ui/PopupManager.h"

using namespace Engine;
using Project::Core::DefaultSettingsPreset;
using Project::Core::PrefsData;
using Project::Core::SensivityData;
using Project::Core::SensivityValueData;

namespace {

constexpr float kTapWindow = 0.2f;
constexpr float kMinPitch = -10;
constexpr float kMaxPitch = 90;
constexpr float kWheelDegreesPerNotch = 3;
// Below this horizontal mouse movement a held-button drag in Plane mode moves the camera up/down.
constexpr float kMouseVerticalOnly = 0.12f;

Project::Core::TutorialPrefs& Tutorial() {
    return PrefsData::Instance()->Tutorial();
}

float SpeedIn(const VV& vv, bool mobile, SensivityValueData SensivityData::*range) {
    const DefaultSettingsPreset* defaults = vv.DefaultSettings();
    const Project::Core::SettingsPrefs* settings = vv.Settings();
    if (!defaults || !settings) return 0;
    const SensivityData& ranges =
        mobile ? defaults->SensivityRangeMobile : defaults->SensivityRangeEditor;
    return (ranges.*range).At(settings->Sensitivity);
}

// The screen's dots per inch; a screen that reports none is taken as 96.
float Dpi() {
    const float dpi = Screen::dpi();
    return dpi > 0 ? dpi : 96.0f;
}

bool PaletteOpen(const VV& vv) {
    const PaintingScreen* screen = vv.paintingScreen();
    return screen && screen->IsPaletteOpen();
}

}  // namespace

const Project::Core::SettingsPrefs* VV::Settings() const {
    PrefsData* prefs = PrefsData::Instance();
    return prefs ? &prefs->Settings() : nullptr;
}

float VV::SpeedX() const {
    return SpeedIn(*this, false, &SensivityData::X);
}
float VV::SpeedY() const {
    return SpeedIn(*this, false, &SensivityData::Y);
}
float VV::PerspectiveZoomSpeed() const {
    return SpeedIn(*this, false, &SensivityData::PerspectiveZoom);
}
float VV::OrthoZoomSpeed() const {
    return SpeedIn(*this, false, &SensivityData::OrthoZoom);
}
float VV::SpeedXMobile() const {
    return SpeedIn(*this, true, &SensivityData::X);
}
float VV::SpeedYMobile() const {
    return SpeedIn(*this, true, &SensivityData::Y);
}
float VV::PerspectiveZoomSpeedMobile() const {
    return SpeedIn(*this, true, &SensivityData::PerspectiveZoom);
}
float VV::OrthoZoomSpeedMobile() const {
    return SpeedIn(*this, true, &SensivityData::OrthoZoom);
}

bool VV::IsCameraMoving() const {
    return CameraPivot && Vector3::Distance(CameraPivot->position(), selectCenterPosition) > 0.005f;
}

void VV::ChangeCameraMode(CameraRotateMode mode) {
    CamRotateMode = mode;
    if (mode != CameraRotateMode::Plane) return;
    nextRotationShip.x = startRotationShip.x;
    if (CameraPivot) CameraPivot->SetLocalEulerAngles(rotationShip);
}

void VV::Update() {
    // Taps are refused while, and for a moment after, anything of the interface is under the
    // finger: a finger lifting off a button must not select the part behind it. (A popup that
    // shows has registered with its manager, so asking a live one only makes none in a scene
    // without popups.)
    const bool popupShowing =
        Project::UI::PopupManager::IsAlive() && Project::UI::PopupManager::Instance()->IsShowing();
    const UI::EventSystem* events = UI::EventSystem::Current();
    if (PaletteOpen(*this) || popupShowing || (events && events->IsPointerOverUI()) ||
        IsPointerOverUIObject())
        lockSelectObjectTime = Time::time() + 0.1f;

    if (countClick > 0 && (timerTouch <= 0 || countClick > 1)) countClick = 0;
    if (!CurentCharacter || !CameraPivot || !CameraTransform || !camera) return;

    if (lockRotation) {
        if (rotationLerpCoefficient < 1) {
            const Transform* target = new_View ? new_View.get() : CameraPivot.get();
            CameraPivot->SetRotation(Quaternion::Slerp(CameraPivot->rotation(), target->rotation(),
                                                       rotationLerpCoefficient));
            if (FocusCameraPivot) FocusCameraPivot->SetRotation(CameraPivot->rotation());
            rotationShip = nextRotationShip = OrbitAngles::Read(CameraPivot->localEulerAngles());
            rotationLerpCoefficient += 0.05f;
        }
        if (rotationLerpCoefficient >= 1) {
            if (Tutorial().IsTutorEnded) lockRotation = false;
            rotationShip = nextRotationShip = OrbitAngles::Read(CameraPivot->localEulerAngles());
        }
    }

    if (selectIndex >= 0 && selectIndex < static_cast<int>(Objects.size())) UpdateSelected();
    CheckWin();

    if (const DefaultSettingsPreset* defaults = DefaultSettings()) {
        const float dt = Time::smoothDeltaTime();
        const Vector3 pivot = CameraPivot->position();
        CameraPivot->SetPosition(pivot + (selectCenterPosition - pivot) *
                                             Mathf::Clamp01(dt * defaults->CameraFocusSpeed));
        const Vector3 local = CameraTransform->localPosition();
        CameraTransform->SetLocalPosition(local +
                                          (selectCenterPositionOffset - local) *
                                              Mathf::Clamp01(dt * defaults->CameraLocalSpeed));
        camera->fieldOfView +=
            (cameraFov - camera->fieldOfView) * Mathf::Clamp01(dt * defaults->CameraFovSpeed);
    }

    // The left mouse button drives touch 0, so a mouse tap and drag take the touch path; only
    // with no touch at all does the mouse variant run, for the wheel (and a button that does not
    // drive touch 0). Exactly one of the two runs, so the easing of UpdateMoveUpDown keeps its
    // per-frame rate.
    if (Input::touchCount() > 0)
        MobileUpdate();
    else
        EditorUpdate();

    CheckLastUnpaintedObject();
}

void VV::MobileUpdate() {
    const int count = Input::touchCount();
    if (count > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
        timerTouch = kTapWindow;
        ++countClick;
    }
    if (timerTouch >= 0) timerTouch -= Time::deltaTime();

    const bool tutorEnded = Tutorial().IsTutorEnded;
    const float dpi = Dpi();
    const DefaultSettingsPreset* defaults = DefaultSettings();
    if (count == 2 && !lockRotation && tutorEnded) {
        const Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
        const float before =
            ((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition)).magnitude();
        const float now = (t0.position - t1.position).magnitude();
        const float z = (before - now) / dpi;
        if (camera && camera->orthographic) {
            camera->orthographicSize =
                std::max(camera->orthographicSize + z * OrthoZoomSpeedMobile(), 0.1f);
        } else if (camera && defaults) {
            camera->fieldOfView =
                Mathf::Clamp(camera->fieldOfView + z * PerspectiveZoomSpeedMobile(),
                             defaults->MinFov, defaults->MaxFov);
            cameraFov = camera->fieldOfView;
        }
    } else if (count == 1 && !lockRotation) {
        const Touch touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Moved && CameraPivot) {
            const float dx = touch.deltaPosition.x, dy = touch.deltaPosition.y;
            if (CamRotateMode == CameraRotateMode::Orbital) {
                rotationShip.x =
                    Mathf::Clamp(rotationShip.x - dy / dpi * SpeedXMobile(), kMinPitch, kMaxPitch);
                rotationShip.y += dx / dpi * SpeedYMobile();
                nextRotationShip = rotationShip;
            } else {
                if (std::abs(dx) > std::abs(dy)) {
                    rotationShip.y += dx / dpi * SpeedYMobile();
                    nextRotationShip = rotationShip;
                }
                if (std::abs(dy) > std::abs(dx)) {
                    const float v = dy / dpi * SpeedYMobile();
                    if (std::abs(v) > 1) {
                        nextSelectCenterPosition.y = v > 0 ? GetCameraMaxY() : GetCameraMinY();
                        centerPositionMoveSpeed =
                            std::abs(v) * (defaults ? defaults->CameraUpDownSpeedMobile : 0);
                    } else {
                        centerPositionMoveSpeed = 0;
                    }
                } else {
                    centerPositionMoveSpeed = 0;
                }
            }
            CameraPivot->SetLocalEulerAngles(rotationShip);
            if (FocusCameraPivot) FocusCameraPivot->SetLocalEulerAngles(rotationShip);
            // Angles read back from the rotation (0 to 360, recomputed) practically never equal
            // the ones written, so the first drag after the tap window ends the lesson. Compared
            // exactly: the read-back lies within 1e-5 of what was written on most frames, and a
            // tolerance would leave a short swipe unanswered.
            if (timerTouch <= 0 && !(CameraPivot->localEulerAngles() == rotationShip))
                CheckTutorialSwipeEnd();
        } else if (touch.phase == TouchPhase::Ended) {
            if (!PaletteOpen(*this) && timerTouch > 0) TrySelectObject(Vector3(touch.position, 0));
            centerPositionMoveSpeed = 0;
        }
    } else if (!tutorEnded && count == 1 && !PaletteOpen(*this)) {
        // The tutorial's first tap, while the rotation is locked.
        TrySelectObject(Vector3(Input::GetTouch(0).position, 0));
    }
    UpdateMoveUpDown();
}

void VV::EditorUpdate() {
    const bool tutorEnded = Tutorial().IsTutorEnded;
    const bool paletteOpen = PaletteOpen(*this);
    const DefaultSettingsPreset* defaults = DefaultSettings();

    if (Input::GetMouseButtonDown(0) && !lockRotation) {
        timerTouch = kTapWindow;
        ++countClick;
    }
    if (timerTouch >= 0) timerTouch -= Time::deltaTime();
    if (Input::GetMouseButtonUp(0)) {
        if ((!lockRotation && timerTouch > 0) || !tutorEnded)
            TrySelectObject(Vector3(Input::mousePosition(), 0));
        if (CamRotateMode == CameraRotateMode::Plane && !paletteOpen && !lockRotation)
            nextSelectCenterPosition.y = selectCenterPosition.y;
    }
    if (Input::GetMouseButton(0) && !lockRotation && CameraPivot) {
        // The axes count pixels; taken at 96 dpi, so that an inch of mouse turns as far on every
        // screen.
        const float perInch = 96.0f / Dpi();
        const float mx = Input::GetAxis("Mouse X") * perInch;
        const float my = Input::GetAxis("Mouse Y") * perInch;
        const Vector3 before = CameraPivot->localEulerAngles();
        if (CamRotateMode == CameraRotateMode::Orbital) {
            rotationShip.x = Mathf::Clamp(rotationShip.x - my * SpeedX(), kMinPitch, kMaxPitch);
            rotationShip.y += mx * SpeedY();
            nextRotationShip = rotationShip;
        } else {
            // The pitch keeps easing back to its start value.
            rotationShip.y += mx * SpeedY();
            nextRotationShip.y = rotationShip.y;
            if (!paletteOpen && std::abs(mx) < kMouseVerticalOnly) {
                nextSelectCenterPosition.y = my > 0 ? GetCameraMaxY() : GetCameraMinY();
                centerPositionMoveSpeed =
                    std::abs(my) * (defaults ? defaults->CameraUpDownSpeed : 0);
            }
        }
        if (!Approximately(before, rotationShip)) CheckTutorialSwipeEnd();
        CameraPivot->SetLocalEulerAngles(rotationShip);
        new_View = CameraPivot;
    }
    if (tutorEnded && camera && defaults) {
        // The axis reads a tenth per notch; each notch forward narrows the view by 3 degrees.
        const float notches = Input::GetAxis("Mouse ScrollWheel") * 10;
        if (notches != 0) {
            camera->fieldOfView =
                Mathf::Clamp(camera->fieldOfView - notches * kWheelDegreesPerNotch,
                             defaults->MinFov, defaults->MaxFov);
            cameraFov = camera->fieldOfView;
        }
    }
    UpdateMoveUpDown();
}

void VV::UpdateMoveUpDown() {
    if (!CameraPivot) return;
    if (nextSelectCenterPosition.y != selectCenterPosition.y) {
        selectCenterPosition.y = Mathf::Lerp(selectCenterPosition.y, nextSelectCenterPosition.y,
                                             centerPositionMoveSpeed);
        CameraPivot->SetPosition(selectCenterPosition);
    }
    if (nextRotationShip.x != rotationShip.x) {
        rotationShip.x = Mathf::Lerp(rotationShip.x, nextRotationShip.x, 0.2f);
        CameraPivot->SetLocalEulerAngles(rotationShip);
    }
}

void VV::CheckTutorialSwipeEnd() {
    Project::Core::TutorialPrefs& tutorial = Tutorial();
    if (tutorial.IsSwipeEnded) return;
    tutorial.IsSwipeEnded = true;
    tutorial.Save();
    ResetMesh();

    // The colours the child gave the tutorial part survive the reset of every other part.
    const bool hasTutorialPart = tutorialIndex >= 0 &&
                                 tutorialIndex < static_cast<int>(Objects.size()) &&
                                 Objects[static_cast<size_t>(tutorialIndex)];
    std::array<Color, 5> kept{};
    if (hasTutorialPart) {
        Material* material = Objects[static_cast<size_t>(tutorialIndex)]->material();
        for (size_t k = 0; k < ColorProperties.size(); ++k)
            kept[k] = material->GetColor(ColorProperties[k]);
    }
    ResetColors(false);
    if (!hasTutorialPart) return;
    const auto index = static_cast<size_t>(tutorialIndex);
    if (index < isPaintingParts.size()) isPaintingParts[index] = true;
    Material* material = Objects[index]->material();
    for (size_t k = 0; k < ColorProperties.size(); ++k)
        material->SetColor(ColorProperties[k], kept[k]);
}
