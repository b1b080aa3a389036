/*
 * Shows a new photo and decides its fate on closing: unless OnBtnSave set _isSave first, Close
 * removes the stored file. Show takes over the texture and starts the entrance, and OnDisable
 * undoes both, so hiding the popup by any route frees the texture. The path lives on separately
 * until Close clears it.
 */
#include "screens/PopupPhotoJustTakenView.h"

#include "photos/ScreenshotsController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "ui/PopupManager.h"
#include "ui/PopupParentalControlView.h"

namespace Project::UI {

using App::ScreenshotsController;

void PopupPhotoJustTakenView::Show(const std::string& path,
                                   std::unique_ptr<Engine::Texture2D> screenshot) {
    // Reset for each photo, or an earlier tick would keep this one too.
    _isSave = false;
    _pathToScreenshot = path;
    _screenshot = std::move(screenshot);
    if (_preview) _preview->texture = _screenshot.get();
    gameObject()->SetActive(true);
    PoseEntranceStart();
    // The coroutine is started only when the popup is really active, since an inactive parent can
    // still keep it hidden.
    if (gameObject()->activeInHierarchy()) StartCoroutine(EnableAnimatorAfterFrame());
}

void PopupPhotoJustTakenView::PoseEntranceStart() {
    if (!_animator || !_animator->runtimeAnimatorController) return;
    const Engine::AnimatorController& controller = *_animator->runtimeAnimatorController;
    const int state = controller.defaultStateIndex();
    // Guards the index: a controller without a valid default state is left unposed.
    if (state < 0 || size_t(state) >= controller.states.size()) return;
    _animator->Play(controller.states[size_t(state)].name, 0, 0);
    // A zero step applies the pose at time 0 without moving the entrance on.
    _animator->Advance(0);
}

Engine::Routine PopupPhotoJustTakenView::EnableAnimatorAfterFrame() {
    co_await Engine::EndOfFrame{};
    if (_animator) _animator->SetEnabled(true);
}

void PopupPhotoJustTakenView::OnStart() {
    if (_aspectRatioFitter && Engine::Screen::height() > 0)
        _aspectRatioFitter->aspectRatio =
            float(Engine::Screen::width()) / float(Engine::Screen::height());
}

void PopupPhotoJustTakenView::OnBtnSave() {
    _isSave = true;
    Close();
}

void PopupPhotoJustTakenView::OnBtnShare() {
    if (_pathToScreenshot.empty()) return;
    auto* gate = PopupManager::Instance()->GetRegisteredPopup<PopupParentalControlView>();
    if (!gate) return;
    Engine::Ref<PopupParentalControlView> gateRef(gate);
    // Copied because Close clears the member, and the gate may be passed after that.
    const std::string path = _pathToScreenshot;
    gate->Show([gateRef, path] {
        ScreenshotsController::Instance()->ShareScreenshotWithText("", path);
        if (gateRef) gateRef->Close();
    });
}

void PopupPhotoJustTakenView::Close() {
    if (!_isSave && !_pathToScreenshot.empty())
        ScreenshotsController::Instance()->RemoveScreenshot(_pathToScreenshot);
    // Clearing the path keeps a second Close from removing the same photo again.
    _pathToScreenshot.clear();
    gameObject()->SetActive(false);
}

void PopupPhotoJustTakenView::OnDisable() {
    PopupView::OnDisable();
    if (_animator) _animator->SetEnabled(false);
    // The preview holds only a raw pointer, so it is cleared before the texture is freed.
    if (_preview) _preview->texture = nullptr;
    _screenshot.reset();
}

}  // namespace Project::UI
