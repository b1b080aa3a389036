/*
 * Hides itself before running the optional yes action, so an action that shows the popup again is
 * not undone.
 */
#include "screens/PopupScreenLimitView.h"

#include "platform/core/GameObject.h"

namespace Project::UI {

void PopupScreenLimitView::Show() {
    gameObject()->SetActive(true);
}

void PopupScreenLimitView::OnBtnYes() {
    Close();
    if (OnYesAction) OnYesAction();
}

void PopupScreenLimitView::OnBtnNo() {
    Close();
}

void PopupScreenLimitView::Close() {
    gameObject()->SetActive(false);
}

}  // namespace Project::UI
