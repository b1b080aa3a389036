#pragma once
// ToggleButton: an on/off switch shown by two alternative objects, `isOnState` and `isOffState`;
// the on object's own active flag is the state. Grouped with the toggles under `parent` (radio
// behaviour), switching one on by hand switches the others off. Its click is bound in the scene
// to Toggle() (a Button on the same object).
//
//   toggles[2]->SetIsOn(true);          // by code: the group is left as it is
//   toggle->OnToggleButtonChanged += ...;  // (isOn, shown object), by hand or by code
//
// At creation the state becomes `initialValue` and the group is found; with
// `resetInitialOnEnable` every enabling applies `initialValue` again. The group is every toggle
// anywhere under `parent` (inactive ones too), or with `searchInChildren` off only those on
// `parent`'s immediate children, in child order; `parent` defaults to the toggle's own parent.
// An on toggle is not switched off by a click unless `allowSwitchOff`.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Project::UI {

class ToggleButton : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> isOnState;
    Engine::Ref<Engine::GameObject> isOffState;
    bool parentAsToggleGroup = true;
    bool allowSwitchOff = false;
    Engine::Ref<Engine::Transform> parent;
    bool searchInChildren = true;
    bool alwaysRefresh = false;
    bool initialValue = false;
    bool resetInitialOnEnable = false;

    // Raised after a hand toggle, with the new state and the object now shown.
    Engine::Event<bool, Engine::GameObject*> OnToggleButtonClick;
    // Raised whenever the state changes, by hand or by code.
    Engine::Event<bool, Engine::GameObject*> OnToggleButtonChanged;

    // The group as the last Refresh found it, this toggle included.
    std::vector<Engine::Ref<ToggleButton>> allButtonsInGroup;

    template <class V>
    void Reflect(V& v) {
        v.Field("isOnState", isOnState);
        v.Field("isOffState", isOffState);
        v.Field("parentAsToggleGroup", parentAsToggleGroup);
        v.Field("allowSwitchOff", allowSwitchOff);
        v.Field("parent", parent);
        v.Field("searchInChildren", searchInChildren);
        v.Field("alwaysRefresh", alwaysRefresh);
        v.Field("initialValue", initialValue);
        v.Field("resetInitialOnEnable", resetInitialOnEnable);
    }

    template <class M>
    static void Methods(M& m) {
        m.Method("Toggle", &ToggleButton::Toggle);
        m.Method("Refresh", &ToggleButton::Refresh);
    }

    void SetInitialValue(bool value) { initialValue = value; }
    // Whether `isOnState` is active (false without one).
    bool IsOn() const;
    // Shows the state's object and hides the other; raises OnToggleButtonChanged on a change.
    void SetIsOn(bool value);
    // `isOnState` when on, else `isOffState`.
    Engine::GameObject* ActiveState() const;

    // Finds the group again.
    void Refresh();
    // The hand toggle, bound to the click.
    void Toggle();

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Project::UI
