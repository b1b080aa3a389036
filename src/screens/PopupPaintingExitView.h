#pragma once
// PopupPaintingExitView: "shall we keep your picture?" — asked when the child leaves a painting
// that differs from the stored one. The tick stores the shown character's colours (under its
// stored-colours key, replacing what was there) and leaves the painting screen; the cross and
// the back key only close the question, and the child goes on painting.
//
// Scene fields: `SceneController` (the viewer; the live one when empty), `PaintingController` (the
// open painting screen when empty).
#include "painting/VV.h"
#include "platform/core/Ref.h"
#include "ui/PopupView.h"

namespace Project::UI {

class PaintingController;

class PopupPaintingExitView : public PopupView {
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
        m.Method("OnBtnYes", &PopupPaintingExitView::OnBtnYes);
        m.Method("OnBtnNo", &PopupPaintingExitView::OnBtnNo);
        m.Method("Close", &PopupPaintingExitView::Close);
    }

private:
    // The painting screen named, or else the one that is open.
    Project::UI::PaintingController* Screen() const;
    ::VV* Viewer() const;
};

}  // namespace Project::UI
