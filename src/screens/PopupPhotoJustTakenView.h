#pragma once
// PopupPhotoJustTakenView: the photo the child has just taken, with a tick (keep it) and a
// share button behind the parental gate. Any other way out — the cross, the back key — deletes
// the photo: a photo that is not kept is not stored.
//
//   store->TakeScreenshot(cams, [popup](const std::string& path, auto texture) {
//       popup->Show(path, std::move(texture));
//   });
//
// The popup owns the full-size texture it shows and frees it when it is hidden. Its animator
// is switched off while hidden and on again after the frame that shows it, so the popup's
// entrance plays afresh each time; that first frame already shows the entrance's first pose.
//
// Scene fields: `preview`, `aspectRatioFitter` (may be empty; the screen's ratio at the first
// start), `animator` (may be empty).
#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RawImage.h"
#include "ui/PopupView.h"

namespace Project::UI {

class PopupPhotoJustTakenView : public PopupView {
public:
    void Show(const std::string& path, std::unique_ptr<Engine::Texture2D> screenshot);
    // Keeps the photo and closes.
    void OnBtnSave();
    // Opens the parental gate; once passed, the photo goes to the share sheet. Stays open.
    void OnBtnShare();
    // Deletes the photo unless it was kept, then hides the popup.
    void Close() override;

    // The full-size path shown; empty once closed.
    const std::string& PathToScreenshot() const { return _pathToScreenshot; }

    template <class V>
    void Reflect(V& v) {
        v.Field("preview", _preview);
        v.Field("aspectRatioFitter", _aspectRatioFitter);
        v.Field("animator", _animator);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("OnBtnSave", &PopupPhotoJustTakenView::OnBtnSave);
        m.Method("OnBtnShare", &PopupPhotoJustTakenView::OnBtnShare);
        m.Method("Close", &PopupPhotoJustTakenView::Close);
    }

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    Engine::Routine EnableAnimatorAfterFrame();
    // Poses the animator's default state at its start, so that nothing shows the popup at rest
    // before the entrance plays.
    void PoseEntranceStart();

    Engine::Ref<Engine::RawImage> _preview;
    Engine::Ref<Engine::RatioFitter> _aspectRatioFitter;
    Engine::Ref<Engine::Animator> _animator;
    std::string _pathToScreenshot;
    bool _isSave = false;
    std::unique_ptr<Engine::Texture2D> _screenshot;
};

}  // namespace Project::UI
