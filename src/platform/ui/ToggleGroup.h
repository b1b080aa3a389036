#pragma once
// ToggleGroup: makes the toggles that name it a set of choices. At most one of them is on: turning
// one on turns the others off, each raising its own value change. Without `allowSwitchOff` the one
// toggle that is on cannot be turned off (a click on it, or setting it off from code, leaves it
// on), so once a choice is made exactly one stays on; a group where none was on to begin with is
// left so until one is chosen. The rules hold while the group is enabled on an active object.
//
// Toggles join the group while they are enabled on an active object (in the order they were
// enabled: the scene's order at load). One that joins while on, when another member is already
// on, is switched off without raising its change: a scene authored with two on keeps the first.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Engine::UI {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    // The members that are on, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const;
    Toggle* GetFirstActiveToggle() const;
    // Turns every member off, raising the changes of those that were on unless told not to; the
    // one way to clear a group that does not allow switching off.
    void SetAllTogglesOff(bool sendCallback = true);
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

    template <class V>
    void Reflect(V& v) {
        v.Field("allowSwitchOff", allowSwitchOff);
    }

private:
    friend class Toggle;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // `toggle` was turned on: the other members go off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback);
    // Whether `toggle` may go off now: always with allowSwitchOff, else only if another is on.
    bool MayTurnOff(const Toggle* toggle) const;

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine::UI
