/*
 * Puts a question in front of the revert: yes hides the popup and then calls the painting screen's
 * OnBtnReset, while no just hides it.
 */
#include "screens/PopupPaintingRevertView.h"

#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"
#include "screens/PaintingController.h"

namespace Project::UI {

Project::UI::PaintingController* PopupPaintingRevertView::Screen() const {
    return PaintingController ? PaintingController.get()
                              : Engine::FindObjectOfType<Project::UI::PaintingController>();
}

void PopupPaintingRevertView::Show() {
    gameObject()->SetActive(true);
}

void PopupPaintingRevertView::OnBtnYes() {
    Close();
    // False means already confirmed, so the reset runs without asking again.
    if (auto* screen = Screen()) screen->OnBtnReset(false);
}

void PopupPaintingRevertView::OnBtnNo() {
    Close();
}

void PopupPaintingRevertView::Close() {
    gameObject()->SetActive(false);
}

}  // namespace Project::UI
