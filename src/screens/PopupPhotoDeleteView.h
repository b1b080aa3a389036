#pragma once
// PopupPhotoDeleteView: "delete this photo?" — the photo's preview with a tick and a cross.
// The tick runs the action given to Show, then closes; the cross and the back key only close.
//
//   popup->Show(tile->Preview->texture.get(), [this] { DeleteTheShownPhoto(); });
//
// Scene fields: `preview` (shows the photo; the texture stays its owner's), `aspectRatioFitter`
// (may be empty; takes the screen's ratio when the popup first starts).
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RawImage.h"
#include "ui/PopupView.h"

namespace Project::UI {

class PopupPhotoDeleteView : public PopupView {
public:
    void Show(Engine::Texture* texture, Engine::Action<> onDelete);
    void OnBtnYes();
    void OnBtnNo();
    void Close() override;

    template <class V>
    void Reflect(V& v) {
        v.Field("preview", _preview);
        v.Field("aspectRatioFitter", _aspectRatioFitter);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("OnBtnYes", &PopupPhotoDeleteView::OnBtnYes);
        m.Method("OnBtnNo", &PopupPhotoDeleteView::OnBtnNo);
        m.Method("Close", &PopupPhotoDeleteView::Close);
    }

protected:
    void OnStart() override;

private:
    Engine::Ref<Engine::RawImage> _preview;
    Engine::Ref<Engine::RatioFitter> _aspectRatioFitter;
    Engine::Action<> _onDelete;
};

}  // namespace Project::UI
