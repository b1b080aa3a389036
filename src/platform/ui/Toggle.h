#pragma once
// Toggle: an on/off switch. A click flips it; `graphic` (the check mark) is shown while it is on
// and hidden while it is off, over the target graphic that Selectable tints. With a `group` it is
// one of a set of choices (see ToggleGroup). Every change of `isOn` raises `onValueChanged` with
// the new state, whether by a click or from code; SetIsOnWithoutNotify sets it silently (a screen
// showing a stored setting).
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI {

class ToggleGroup;

class Toggle : public Behaviour {
public:
    Event<bool> onValueChanged;

    // The check mark, shown only while the toggle is on.
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* graphic);

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    // Leaves the old group and joins the new one (while enabled); null for none.
    void SetGroup(ToggleGroup* group);

    template <class V>
    void Reflect(V& v) {
        v.Field("isOn", isOn_);
        v.Field("graphic", graphic_);
        v.Field("group", group_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;

    // Applies the group's rules, then assigns.
    void Set(bool on, bool sendCallback);
    // Assigns without asking the group.
    void Assign(bool on, bool sendCallback);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

}  // namespace Engine::UI
