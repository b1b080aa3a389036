/*
 * Turns the engine's lifecycle calls into the manager's bookkeeping, so derived popups need not
 * report to it themselves.
 */
#include "ui/PopupView.h"

#include "ui/PopupManager.h"

namespace Project::UI {

void PopupView::Awake() {
    // Registering the same popup again merely rewrites its entry, so an earlier registration by
    // the manager's Awake does no harm.
    if (PopupManager* manager = PopupManager::Instance()) manager->RegisterPopup(this);
    OnCreate();
}

void PopupView::OnEnable() {
    if (PopupManager* manager = PopupManager::Instance()) manager->OnShowPopup(this);
}

void PopupView::OnDisable() {
    if (PopupManager::IsAlive()) PopupManager::Instance()->OnClosePopup(this);
}

void PopupView::OnReleaseResource() {
    UIView::OnReleaseResource();
    if (PopupManager::IsAlive()) PopupManager::Instance()->UnRegisterPopup(this);
}

}  // namespace Project::UI
