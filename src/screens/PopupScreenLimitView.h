#pragma once
// PopupScreenLimitView: shown instead of taking a photo when the store is full — a picture of
// the full gallery with a tick and a cross. Both close it; the tick then runs `OnYesAction`
// when one is set (the app sets none).
#include "platform/core/Event.h"
#include "ui/PopupView.h"

namespace Project::UI {

class PopupScreenLimitView : public PopupView {
public:
    Engine::Action<> OnYesAction;

    void Show();
    void OnBtnYes();
    void OnBtnNo();
    void Close() override;

    template <class M>
    static void Methods(M& m) {
        m.Method("OnBtnYes", &PopupScreenLimitView::OnBtnYes);
        m.Method("OnBtnNo", &PopupScreenLimitView::OnBtnNo);
        m.Method("Close", &PopupScreenLimitView::Close);
    }
};

}  // namespace Project::UI
