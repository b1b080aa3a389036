/*
 * Keeps two separate collections: a map from a popup's type to the popup, and a list of the open
 * ones in the order they were reported. Closing goes round through the popup: CloseCurrentPopup
 * calls Close on the last entry, and the entry leaves the list when the popup's OnDisable calls
 * OnClosePopup.
 */
#include "ui/PopupManager.h"

#include "platform/core/Transform.h"

namespace Project::UI {

void PopupManager::Awake() {
    for (Engine::Transform* child : transform()->children())
        if (auto* popup = child->gameObject()->GetComponent<PopupView>()) RegisterPopup(popup);
}

bool PopupManager::IsShowing() const {
    return !_popups.empty();
}

void PopupManager::RegisterPopup(PopupView* popup) {
    if (!popup) return;
    // Dereferencing inside typeid yields the object's dynamic type, so a popup passed as its base
    // still lands under its concrete class.
    _availablePopups[std::type_index(typeid(*popup))] = popup;
}

void PopupManager::UnRegisterPopup(PopupView* popup) {
    if (!popup) return;
    _availablePopups.erase(std::type_index(typeid(*popup)));
}

PopupView* PopupManager::GetRegisteredPopup(std::type_index popupType) const {
    auto it = _availablePopups.find(popupType);
    return it == _availablePopups.end() ? nullptr : it->second.get();
}

void PopupManager::OnShowPopup(PopupView* popup) {
    if (!popup) return;
    _popups.emplace_back(popup);
}

void PopupManager::OnClosePopup(PopupView* popup) {
    if (_popups.empty() || !popup) return;
    for (auto it = _popups.begin(); it != _popups.end(); ++it)
        if (it->get() == popup) {
            // erase invalidates `it`, so the loop must end here rather than advance it.
            _popups.erase(it);
            return;
        }
}

PopupView* PopupManager::GetUpper() const {
    return _popups.empty() ? nullptr : _popups.back().get();
}

void PopupManager::CloseCurrentPopup() {
    if (PopupView* upper = GetUpper()) upper->Close();
}

void PopupManager::Clear() {
    _popups.clear();
}

std::vector<PopupView*> PopupManager::OpenPopups() const {
    std::vector<PopupView*> open;
    // Refs that test null are skipped, so the result can be shorter than the list IsShowing tests.
    for (const auto& popup : _popups)
        if (popup) open.push_back(popup.get());
    return open;
}

}  // namespace Project::UI
