/*
 * Takes the state from the on object's active flag instead of a field of its own. SetIsOn changes
 * that flag and raises the change event; Toggle builds on it, flipping this toggle, raising the
 * click event and then switching off the rest of the group through the same SetIsOn.
 */
#include "ui/ToggleButton.h"

namespace Project::UI {

void ToggleButton::Awake() {
    SetIsOn(initialValue);
    Refresh();
}

void ToggleButton::OnEnable() {
    if (resetInitialOnEnable) SetIsOn(initialValue);
}

bool ToggleButton::IsOn() const {
    return isOnState && isOnState->activeSelf();
}

void ToggleButton::SetIsOn(bool value) {
    // Stopping when the state already matches keeps the event to real changes.
    if (!isOnState || isOnState->activeSelf() == value) return;
    isOnState->SetActive(value);
    if (isOffState) isOffState->SetActive(!value);
    OnToggleButtonChanged.Invoke(value, ActiveState());
}

Engine::GameObject* ToggleButton::ActiveState() const {
    return IsOn() ? isOnState.get() : isOffState.get();
}

void ToggleButton::Refresh() {
    // The default is stored, so later calls search under the same object even if this toggle has
    // since moved to another parent.
    if (!parent) parent = transform()->parent();
    allButtonsInGroup.clear();
    if (!parent) {
        allButtonsInGroup.emplace_back(this);
        return;
    }
    if (searchInChildren) {
        for (ToggleButton* toggle :
             parent->gameObject()->GetComponentsInChildren<ToggleButton>(true))
            allButtonsInGroup.emplace_back(toggle);
        return;
    }
    for (Engine::Transform* child : parent->children())
        for (ToggleButton* toggle : child->gameObject()->GetComponents<ToggleButton>())
            allButtonsInGroup.emplace_back(toggle);
}

void ToggleButton::Toggle() {
    if (!allowSwitchOff && IsOn()) return;
    SetIsOn(!IsOn());
    OnToggleButtonClick.Invoke(IsOn(), ActiveState());
    if (!parentAsToggleGroup) return;
    if (alwaysRefresh) Refresh();
    const auto group = allButtonsInGroup;  // a listener may refresh it
    // SetIsOn rather than Toggle: the others raise their change event but no click event, and
    // their allowSwitchOff does not hold them on.
    for (const auto& other : group)
        if (other && other.get() != this) other->SetIsOn(false);
}

}  // namespace Project::UI
