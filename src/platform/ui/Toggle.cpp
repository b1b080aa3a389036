/*
 * A click and both public setters end in Set, which consults the group while group and toggle are
 * active, then lets Assign store the state, update the graphic and raise the event. Membership
 * follows enabling: OnEnable joins the group and OnDisable leaves it.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ControlBindings.h"
#include "platform/ui/ToggleGroup.h"

namespace Engine::UI {

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) group_->UnregisterToggle(this);
    group_ = group;
    // A disabled toggle only remembers its group here; OnEnable registers it later.
    if (group_ && isActiveAndEnabled()) group_->RegisterToggle(this);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (group_) group_->RegisterToggle(this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (group_) group_->UnregisterToggle(this);
}

std::vector<ControlBinding> Toggle::ControlBindings() const {
    return ControlBindingsOf(onValueChanged);
}

void Toggle::OnPointerClick(PointerEventData& event) {
    if (event.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool sendCallback) {
    if (on == isOn_) return;
    // A switched-off group or toggle makes no rules.
    ToggleGroup* g =
        group_ && group_->isActiveAndEnabled() && isActiveAndEnabled() ? group_.get() : nullptr;
    if (g && !on && !g->MayTurnOff(this)) return;
    // The others go off first, so that no listener ever sees two members on.
    if (g && on) g->NotifyToggleOn(this, sendCallback);
    // Assign compares the state again, because a listener run by NotifyToggleOn may already have
    // switched this toggle.
    Assign(on, sendCallback);
}

// ToggleGroup calls this on its members directly: going through Set would let MayTurnOff refuse
// the switch.
void Toggle::Assign(bool on, bool sendCallback) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    if (sendCallback) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (graphic_) graphic_->SetEnabled(isOn_);
}

}  // namespace Engine::UI
