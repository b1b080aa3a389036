/*
 * Keeps the enabled toggles in joining order and answers the questions Toggle::Set asks before a
 * change. Whether a choice exists is not stored but read from the members' own isOn each time.
 * Changes made from here use Toggle::Assign, which skips the group's rules and so cannot recurse
 * into them.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace Engine::UI {

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) on.push_back(t.get());
    return on;
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // A copy: a listener may move toggles in or out of the group.
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const Ref<Toggle>& t : members)
        if (t) t->Assign(false, sendCallback);
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(toggles_.begin(), toggles_.end(), toggle) != toggles_.end()) return;
    // The newcomer is not in the list yet, so AnyTogglesOn speaks only of earlier members.
    if (toggle->isOn() && AnyTogglesOn()) toggle->Assign(false, false);
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // A copy again, since Assign can run listeners that change toggles_ during the loop.
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const Ref<Toggle>& t : members)
        if (t && t != toggle) t->Assign(false, sendCallback);
}

bool ToggleGroup::MayTurnOff(const Toggle* toggle) const {
    if (allowSwitchOff) return true;
    // With only A on, A is refused; if B is on too, A may go off.
    for (const Ref<Toggle>& t : toggles_)
        if (t && t != toggle && t->isOn()) return true;
    return false;
}

}  // namespace Engine::UI
