/*
 * Runs the painting screen: buttons and palette presses are passed to the viewer, and the widgets
 * are then brought in line with it. The first-run tutorial is steered by saved flags: two colours,
 * then a swipe, then the end. After each palette action the hand is placed again from those flags,
 * so an interrupted tutorial resumes at its step. The hand has two following modes, a widget in
 * `_pointedAt` (LateUpdate) or the tutorial part while `tutorialNeedCheckCamMoving` is set
 * (OnUpdate), and switching to one must end the other.
 */
#include "screens/PaintingController.h"

#include <memory>
#include <string>

#include "audio/MusicController.h"
#include "data/PrefsData.h"
#include "photos/ScreenshotsController.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "screens/MainMenuController.h"
#include "screens/PopupPaintingExitView.h"
#include "screens/PopupPaintingRevertView.h"
#include "screens/PopupPhotoJustTakenView.h"
#include "screens/PopupScreenLimitView.h"
#include "screens/ScreenPoint.h"
#include "ui/PopupManager.h"

namespace Project::UI {

namespace {

Core::TutorialPrefs& Tutorial() {
    return Core::PrefsData::Instance()->Tutorial();
}

// Skips empty references and objects already in the wanted state, so it can be called every frame
// and on optional fields.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

// The result may be null, so callers test it before showing the popup.
template <class T>
T* Popup() {
    return PopupManager::Instance()->GetRegisteredPopup<T>();
}

// Where the hand points at the tutorial part: the middle of the part as drawn, so that the
// fingertip rests on it whatever the character's size.
Engine::Vector3 TutorialPartPoint(const ::VV& viewer) {
    // Without a camera or an existing part at tutorialIndex, the viewer's own tutorial position is
    // used instead.
    const int index = viewer.tutorialIndex;
    if (!viewer.camera || index < 0 || size_t(index) >= viewer.Objects.size() ||
        !viewer.Objects[size_t(index)])
        return viewer.GetTutorialItemPosition();
    return viewer.camera->WorldToScreenPoint(viewer.Objects[size_t(index)]->bounds().center);
}

// `object` is dereferenced without a test, so callers must check it first. Only x and y of the
// point are used.
void PlaceAt(const Engine::Ref<Engine::GameObject>& object, const Engine::Vector3& screen) {
    MoveToScreenPoint(*object->transform(), Engine::Vector2(screen.x, screen.y));
}

// A screen capture that never reports back must not leave its overlay over the screen.
constexpr float kScreenshotOverlayLimit = 1.5f;

}  // namespace

::VV* PaintingController::Viewer() const {
    // The view's own model wins over the live viewer. The result can still be null, so callers
    // test it.
    return View() && View()->CharacterModel ? View()->CharacterModel.get() : ::VV::Current();
}

bool PaintingController::TutorialEnded() {
    return Tutorial().IsTutorEnded;
}

bool PaintingController::IsPaletteOpen() const {
    return View() && View()->Palette && View()->Palette->activeInHierarchy();
}

void PaintingController::OnCreate() {
    ShowCameraModeIcons();
}

void PaintingController::_OnEnable() {
    ::VV* viewer = Viewer();
    // The viewer asks the screen in front about its palette; a scene that names none gets this.
    if (viewer && !viewer->UIPaintingController) viewer->UIPaintingController = this;
    PaintingView* view = View();
    if (!TutorialEnded() && view) {
        // The lock must come before CheckTutorialPointerForClosedPalette below. If both colours
        // were already chosen in an earlier session, that call lifts it again at once for the
        // swipe step; in the other order the swipe would stay locked.
        if (viewer && !Tutorial().IsSwipeEnded) viewer->lockRotation = true;
        SetButtonsInteractable(false);
        if (viewer && view->TutorialIconSwipe)
            PlaceAt(view->TutorialIconSwipe, viewer->GetCharacterCenterPosition());
        CheckTutorialPointerForClosedPalette();
    }
    // Sets the button either way on each showing; while the screen is open OnUpdate only turns it
    // on, and OnBtnReset turns it off.
    if (view) SetActive(view->ButtonEndAnim, viewer && viewer->IsPaintingComplete());
    _closeTime = Engine::Time::time();
}

void PaintingController::OnUpdate() {
    ::VV* viewer = Viewer();
    PaintingView* view = View();
    if (!view) return;
    // The part's screen position changes as the camera moves, so it is worked out anew each frame.
    if (tutorialNeedCheckCamMoving && viewer) PointAt(TutorialPartPoint(*viewer));
    if (!TutorialEnded()) {
        // Once, the frame after the first: by then the character stands where it is drawn.
        if (tutorHack == 0) {
            tutorHack = 1;
        } else if (tutorHack == 1) {
            if (viewer && tutorialNeedCheckCamMoving) PointAt(TutorialPartPoint(*viewer));
            tutorHack = 2;
        }
        // The swipe flag is only read here. EndTutorial sets IsTutorEnded, so this block is not
        // entered again on later frames.
        if (Tutorial().IsSwipeEnded) {
            EndTutorial();
            SetActive(view->TutorialIconSwipe, false);
        }
    }
    // IsPaintingComplete is asked last, so it runs only while the button is hidden and a character
    // is present.
    if (view->ButtonEndAnim && !view->ButtonEndAnim->activeSelf() && viewer &&
        viewer->CurentCharacter && viewer->IsPaintingComplete())
        view->ButtonEndAnim->SetActive(true);
    if (view->ScreenshotCanvas && view->ScreenshotCanvas->activeSelf() &&
        Engine::Time::time() - _screenshotShownAt > kScreenshotOverlayLimit)
        view->ScreenshotCanvas->SetActive(false);
}

void PaintingController::LateUpdate() {
    // The palette's widgets are laid out by the canvas just before this: a hand pointing at one
    // of them follows it there.
    if (_pointedAt && View() && View()->TutorialIconPointer)
        MoveToScreenPoint(*View()->TutorialIconPointer->transform(), ScreenPointOf(*_pointedAt));
}

// Clears both following modes along with the icons, so neither OnUpdate nor LateUpdate goes on
// moving the hand, frees the buttons that _OnEnable locked, and saves the end of the tutorial.
void PaintingController::EndTutorial() {
    if (PaintingView* view = View()) {
        SetActive(view->TutorialIconPointer, false);
        SetActive(view->TutorialIconSwipe, false);
        SetActive(view->TutorialConfirmBacklight, false);
    }
    tutorialNeedCheckCamMoving = false;
    _pointedAt = nullptr;
    SetButtonsInteractable(true);
    Core::TutorialPrefs& tutorial = Tutorial();
    tutorial.IsTutorEnded = true;
    tutorial.Save();
}

void PaintingController::SetButtonsInteractable(bool interactable) {
    PaintingView* view = View();
    if (!view) return;
    for (auto* button : {view->ButtonRevert.get(), view->ButtonPhoto.get(),
                         view->ButtonCamMode.get(), view->ButtonChangeBG.get()})
        if (button) button->interactable = interactable;
}

void PaintingController::ShowCameraModeIcons() {
    if (!View()) return;
    for (const IconCamRotate& icon : View()->IconsCamRotate)
        SetActive(icon.Icon, icon.Mode == CamRotateMode);
}

void PaintingController::ResetLayerToggles() {
    PaintingView* view = View();
    if (!view) return;
    SetActive(view->PresetRoot, false);
    // Leaves the first toggle on, the others off and all of them hidden; OnBtnOpenPalette shows as
    // many as the selected part needs.
    for (size_t i = 0; i < view->PresetToggle.size(); ++i) {
        if (!view->PresetToggle[i]) continue;
        view->PresetToggle[i]->SetIsOn(i == 0);
        view->PresetToggle[i]->gameObject()->SetActive(false);
    }
}

void PaintingController::RefreshLayerSwatches() {
    PaintingView* view = View();
    ::VV* viewer = Viewer();
    // With no valid selected part, or no drawn material on it, the swatches keep the colours they
    // had.
    if (!view || !viewer || viewer->selectIndex < 0 ||
        size_t(viewer->selectIndex) >= viewer->Objects.size())
        return;
    const Engine::SkinnedMeshRenderer* part = viewer->Objects[size_t(viewer->selectIndex)].get();
    const Engine::Material* material = part ? part->drawnMaterial() : nullptr;
    if (!material) return;
    // Swatch i shows colour property i; the shorter of the two lists sets the end.
    for (size_t i = 0; i < view->PresetColor.size() && i < ::VV::ColorProperties.size(); ++i) {
        if (!view->PresetColor[i]) continue;
        Engine::Color colour = material->GetColor(::VV::ColorProperties[i]);
        colour.a = 1;  // a swatch shows the colour, not the layer's see-through mark
        view->PresetColor[i]->color = colour;
    }
}

// ---- the palette ----

void PaintingController::OnBtnOpenPalette() {
    PaintingView* view = View();
    if (!view) return;
    SetActive(view->Palette, true);
    CheckTutorialPointerForOpenPalette();
    SetActive(view->PalletCloseState, true);
    SetActive(view->PalleteConfirmState, false);
    const ::VV* viewer = Viewer();
    // The test below is i <= n, so the toggles run one past the count: n = 2 shows toggles 0, 1
    // and 2 where they exist, and n = 0 shows none.
    const int n = viewer ? viewer->GetLayerCount() : 0;
    // A one-layer part shows no toggles.
    for (size_t i = 0; i < view->PresetToggle.size(); ++i)
        if (view->PresetToggle[i])
            view->PresetToggle[i]->gameObject()->SetActive(n > 0 && int(i) <= n);
    if (n > 0) SetActive(view->PresetRoot, true);
    RefreshLayerSwatches();
}

void PaintingController::SetColor(Engine::UI::Image* image) {
    PaintingView* view = View();
    if (view) {
        // The first colour press swaps the close state for the confirm state. This happens before
        // the tutorial check at the end, which may point the hand at the confirm state.
        SetActive(view->PalletCloseState, false);
        SetActive(view->PalleteConfirmState, true);
    }
    // The viewer must get the colour before the swatches are refreshed, since they are read back
    // from the part's material.
    if (::VV* viewer = Viewer()) viewer->SetColor(image);
    RefreshLayerSwatches();
    // A null image stops here; otherwise it would compare equal to an empty TutorialColor1 or
    // TutorialColor2 and advance the tutorial.
    if (TutorialEnded() || !view || !image) return;
    Core::TutorialPrefs& tutorial = Tutorial();
    bool advanced = false;
    // Swatches are matched by widget, not by colour value. One press sets at most one flag, and
    // pressing any other swatch, or one already counted, saves nothing and leaves the hand where
    // it is.
    if (!tutorial.IsColor1Select && image == view->TutorialColor1.get())
        advanced = tutorial.IsColor1Select = true;
    else if (!tutorial.IsColor2Select && image == view->TutorialColor2.get())
        advanced = tutorial.IsColor2Select = true;
    if (!advanced) return;
    tutorial.Save();
    CheckTutorialPointerForOpenPalette();
}

// In the tutorial the first colour belongs to layer 0 and the second to layer 1. On the right
// layer the hand goes to the colour still to be chosen; on the other one it goes to the toggle
// that leads back. Example: Layer 1 with no colour chosen highlights toggle 0, and pressing that
// brings Layer 0 and the first colour. With both chosen, or on a higher layer, the highlights are
// only cleared.
void PaintingController::SetLayer(int Layer) {
    if (::VV* viewer = Viewer()) viewer->SetLayer(Layer);
    PaintingView* view = View();
    if (TutorialEnded() || !view) return;
    // Both lookups check the index, so a scene with fewer entries yields an empty reference or
    // null, which SetActive and PointAt ignore.
    const auto backlight = [view](size_t i) {
        return i < view->PresetTutorialBacklight.size() ? view->PresetTutorialBacklight[i]
                                                        : Engine::Ref<Engine::GameObject>();
    };
    const auto toggle = [view](size_t i) -> const Engine::GameObject* {
        return i < view->PresetToggle.size() && view->PresetToggle[i]
                   ? view->PresetToggle[i]->gameObject()
                   : nullptr;
    };
    SetActive(view->TutorialColor1Backlight, false);
    SetActive(view->TutorialColor2Backlight, false);
    SetActive(backlight(0), false);
    SetActive(backlight(1), false);
    const Core::TutorialPrefs& tutorial = Tutorial();
    const bool colour1 = tutorial.IsColor1Select, colour2 = tutorial.IsColor2Select;
    if (Layer == 1) {
        if (colour1 && !colour2) {
            SetActive(view->TutorialColor2Backlight, true);
            if (view->TutorialColor2) PointAt(view->TutorialColor2->gameObject());
        } else if (!colour1) {
            SetActive(backlight(0), true);
            PointAt(toggle(0));
        }
    } else if (Layer == 0) {
        if (colour1 && !colour2) {
            SetActive(backlight(1), true);
            PointAt(toggle(1));
        } else if (!colour1) {
            SetActive(view->TutorialColor1Backlight, true);
            if (view->TutorialColor1) PointAt(view->TutorialColor1->gameObject());
        }
    }
}

// Closing drops the viewer's selection and lets the tutorial choose its next step: the part again
// while a colour is missing, otherwise the swipe.
void PaintingController::OnBtnClosePalette() {
    if (::VV* viewer = Viewer()) viewer->ResetSelectedObject();
    if (View()) SetActive(View()->Palette, false);
    CheckTutorialPointerForClosedPalette();
    ResetLayerToggles();
    _closeTime = Engine::Time::time();
}

// ---- the tutorial's pointer ----

void PaintingController::PointAt(const Engine::GameObject* target) {
    // A null target leaves the hand and its following mode as they were.
    if (!target || !View() || !View()->TutorialIconPointer) return;
    // Without this OnUpdate would pull the hand back to the tutorial part on the next frame.
    tutorialNeedCheckCamMoving = false;
    _pointedAt = target->transform();
    MoveToScreenPoint(*View()->TutorialIconPointer->transform(), ScreenPointOf(*_pointedAt));
}

void PaintingController::PointAt(const Engine::Vector3& position) {
    if (!View() || !View()->TutorialIconPointer) return;
    // Lets go of the followed widget, or LateUpdate would drag the hand back to it in the same
    // frame. The other mode is left alone, because OnUpdate calls this while it is on.
    _pointedAt = nullptr;
    PlaceAt(View()->TutorialIconPointer, position);
}

void PaintingController::CheckTutorialPointerForClosedPalette() {
    PaintingView* view = View();
    if (TutorialEnded() || !view || !view->TutorialIconPointer || !view->TutorialIconSwipe) return;
    ::VV* viewer = Viewer();
    const Core::TutorialPrefs& tutorial = Tutorial();
    // Either colour missing sends the hand to the part, so that the palette is opened again; only
    // with both chosen does the swipe step begin.
    if (!tutorial.IsColor1Select || !tutorial.IsColor2Select) {
        SetActive(view->TutorialIconPointer, true);
        SetActive(view->TutorialIconSwipe, false);
        if (viewer) PointAt(TutorialPartPoint(*viewer));
        // The hand stays on the tutorial part while the camera frames it.
        tutorialNeedCheckCamMoving = true;
    } else if (!tutorial.IsSwipeEnded) {
        // The pointing hand gives way to the swipe icon, so both following modes end here. The
        // icon is placed before it is shown, and rotation is unlocked because the swipe needs it.
        SetActive(view->TutorialIconPointer, false);
        _pointedAt = nullptr;
        tutorialNeedCheckCamMoving = false;
        if (viewer) PlaceAt(view->TutorialIconSwipe, viewer->GetCharacterCenterPosition());
        SetActive(view->TutorialIconSwipe, true);
        if (viewer) viewer->lockRotation = false;
    }
}

void PaintingController::CheckTutorialPointerForOpenPalette() {
    PaintingView* view = View();
    if (TutorialEnded() || !view || !view->TutorialIconPointer || !view->TutorialIconSwipe) return;
    // Highlights from the previous step are cleared first, so that just the current step's one is
    // lit afterwards.
    SetActive(view->TutorialColor1Backlight, false);
    SetActive(view->TutorialColor2Backlight, false);
    if (view->PresetTutorialBacklight.size() > 1)
        SetActive(view->PresetTutorialBacklight[1], false);
    SetActive(view->TutorialConfirmBacklight, false);
    const Core::TutorialPrefs& tutorial = Tutorial();
    if (!tutorial.IsColor1Select) {
        SetActive(view->TutorialColor1Backlight, true);
        if (view->TutorialColor1) PointAt(view->TutorialColor1->gameObject());
    } else if (!tutorial.IsColor2Select) {
        // The second colour goes on layer 1, so the hand leads to that toggle first; SetLayer(1)
        // then moves it on to the colour itself.
        if (view->PresetTutorialBacklight.size() > 1)
            SetActive(view->PresetTutorialBacklight[1], true);
        if (view->PresetToggle.size() > 1 && view->PresetToggle[1])
            PointAt(view->PresetToggle[1]->gameObject());
    } else if (!tutorial.IsSwipeEnded) {
        SetActive(view->TutorialIconPointer, true);
        SetActive(view->TutorialIconSwipe, false);
        SetActive(view->TutorialConfirmBacklight, true);
        PointAt(view->PalleteConfirmState.get());
    }
}

// ---- the buttons ----

void PaintingController::OnBtnMenu(bool isShowPopup) {
    ::VV* viewer = Viewer();
    // The question is asked only when the painting has changed; otherwise, or with `isShowPopup`
    // false, the screen is left at once.
    if (isShowPopup && viewer && viewer->IsChangePainting()) {
        if (auto* popup = Popup<PopupPaintingExitView>()) popup->Show();
        return;
    }
    gameObject()->SetActive(false);
    if (viewer) {
        viewer->ResetSelectedObject();
        viewer->ResetColors(false);
        viewer->HideCharacters();
    }
    PaintingView* view = View();
    if (view) SetActive(view->Palette, false);
    ResetLayerToggles();
    if (view && view->UIMainMenuController) view->UIMainMenuController->ShowLibrary();
    // IsAlive is tested before Instance, so leaving the screen doesn't depend on a music
    // controller being there.
    if (Core::MusicController::IsAlive()) Core::MusicController::Instance()->PlayMenuMusic();
    CheckTutorialPointerForClosedPalette();
}

void PaintingController::OnBtnReset(bool isShowPopup) {
    // Unlike OnBtnMenu, this asks even when nothing has been changed.
    if (isShowPopup) {
        if (auto* popup = Popup<PopupPaintingRevertView>()) popup->Show();
        return;
    }
    if (::VV* viewer = Viewer()) {
        viewer->ResetSelectedObject();
        viewer->ResetColors(false);
    }
    if (View()) SetActive(View()->Palette, false);
    CheckTutorialPointerForClosedPalette();
    ResetLayerToggles();
    // The painting has just been reset, so the button goes; OnUpdate shows it again once the
    // painting is complete.
    if (View()) SetActive(View()->ButtonEndAnim, false);
}

void PaintingController::OnBtnTakeScreenShot() {
    auto* store = App::ScreenshotsController::Instance();
    // Space is checked before anything is shown or captured, so a full store leaves the screen
    // untouched apart from the popup.
    if (!store->IsFreeSpace()) {
        if (auto* limit = Popup<PopupScreenLimitView>()) limit->Show();
        return;
    }
    PaintingView* view = View();
    std::vector<Engine::Ref<Engine::Camera>> cams;
    if (view) cams = view->ScrenshotCameras;
    // Cameras are chosen in order: the view's list, then the viewer's camera, then the main
    // camera.
    if (cams.empty()) {
        const ::VV* viewer = Viewer();
        if (viewer && viewer->camera)
            cams.push_back(viewer->camera);
        else if (Engine::Camera* main = Engine::Camera::main())
            cams.emplace_back(main);
    }
    if (view && view->ScreenshotCanvas) {
        view->ScreenshotCanvas->SetActive(true);
        // OnUpdate measures its limit from this moment: an overlay shown at 10.0 s is hidden by
        // the first update after 11.5 s if the callback hasn't done so.
        _screenshotShownAt = Engine::Time::time();
    }
    // A reference rather than `this`, because the controller may be gone when the capture reports
    // back.
    Engine::Ref<PaintingController> self(this);
    store->TakeScreenshot(
        cams, [self](const std::string& path, std::unique_ptr<Engine::Texture2D> picture) {
            // The popup takes over the picture and is shown even if the controller no longer
            // exists; only the flash and the overlay need `self`.
            if (auto* taken = Popup<PopupPhotoJustTakenView>())
                taken->Show(path, std::move(picture));
            if (!self) return;
            if (::VV* viewer = self->Viewer(); viewer && viewer->Flash)
                viewer->Flash->gameObject()->SetActive(true);
            if (self->View()) SetActive(self->View()->ScreenshotCanvas, false);
        });
}

void PaintingController::OnBtnChangeCameraMode() {
    // Orbital becomes Plane, and any other value becomes Orbital. The mode is kept here, so the
    // icons change even when there is no viewer to pass it to.
    CamRotateMode = CamRotateMode == ::VV::CameraRotateMode::Orbital
                        ? ::VV::CameraRotateMode::Plane
                        : ::VV::CameraRotateMode::Orbital;
    ShowCameraModeIcons();
    if (::VV* viewer = Viewer()) viewer->ChangeCameraMode(CamRotateMode);
}

void PaintingController::OnBtnChangeBack() {
    if (::VV* viewer = Viewer()) viewer->ChangeBackground();
}

void PaintingController::OnBtnPlayWinAnim() {
    if (::VV* viewer = Viewer()) viewer->PlayWinAnim();
}

}  // namespace Project::UI
