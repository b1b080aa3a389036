#pragma once
// Toggle: an on/off switch. A click (left button or finger, while interactable) flips it;
// `graphic` (the check mark) is enabled while it is on and disabled while it is off, over the
// target graphic that Selectable tints. With a `group` it is one of a set of choices (see
// ToggleGroup). Every change of `isOn` raises `onValueChanged` with the new state, whether by a
// click or from code; SetIsOnWithoutNotify sets it silently (a screen showing a stored setting).
// Its bindings for the replay and state tools are onValueChanged's persistent calls.
//
// Scene fields: those of Selectable, "isOn", "graphic" ("@Path" of the check mark), "group"
// ("@Path" of the ToggleGroup) and "onValueChanged", a list of calls (SceneEvent.h; "dynamic"
// passes the new state to a method taking a bool).
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace Engine::UI {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    SceneEvent<bool> onValueChanged;

    // The check mark, shown only while the toggle is on.
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* graphic);

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    // Leaves the old group and joins the new one (while enabled); null for none.
    void SetGroup(ToggleGroup* group);

    std::vector<ControlBinding> ControlBindings() const override;
    void OnPointerClick(PointerEventData& event) override;

    template <class V>
    void Reflect(V& v) {
        Selectable::Reflect(v);
        v.Field("isOn", isOn_);
        v.Field("graphic", graphic_);
        v.Field("group", group_);
        v.Field("onValueChanged", onValueChanged);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("SetIsOn", &Toggle::SetIsOn);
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
