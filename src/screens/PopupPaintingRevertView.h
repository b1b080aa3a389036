#pragma once
// PopupPaintingRevertView: "start this picture again?" — asked by the painting screen's revert
// button. The tick closes it and takes every part back to its unpainted colours; the cross and
// the back key only close it. The stored painting is not touched.
//
// Scene fields: `SceneController` (the viewer), `PaintingController` (the open painting
// screen when empty).
#include "painting/VV.h"
#include "platform/core/Ref.h"
#include "ui/PopupView.h"

namespace Project::UI {

class PaintingController;

class PopupPaintingRevertView : public PopupView {
public:
    Engine::Ref<::VV> SceneController;
    Engine::Ref<Project::UI::PaintingController> PaintingController;

    void Show();
    void OnBtnYes();
    void OnBtnNo();
    void Close() override;

    template <class V>
    void Reflect(V& v) {
        v.Field("SceneController", SceneController);
        v.Field("PaintingController", PaintingController);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("OnBtnYes", &PopupPaintingRevertView::OnBtnYes);
        m.Method("OnBtnNo", &PopupPaintingRevertView::OnBtnNo);
        m.Method("Close", &PopupPaintingRevertView::Close);
    }

private:
    // The painting screen named, or else the one that is open.
    Project::UI::PaintingController* Screen() const;
};

}  // namespace Project::UI
