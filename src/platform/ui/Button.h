#pragma once
// Button: a Selectable that calls `onClick` when clicked — pressed and released over it with
// the left button or a finger, no drag between — while it is interactable. Its bindings for the
// replay and state tools are onClick's persistent calls.
//
// Scene fields: those of Selectable, and "onClick", a list of calls (SceneEvent.h):
//   {"type": "Button", "onClick": [{"target": "@Canvas/Gate",
//                                   "method": "PopupParentalControlView.OnBtnNumber",
//                                   "argument": 7}]}
#include "platform/core/SceneEvent.h"
#include "platform/ui/Selectable.h"

namespace Engine::UI {

class Button : public Selectable, public IPointerClickHandler {
public:
    SceneEvent<> onClick;

    // Calls onClick as a click would, if the button is active and interactable.
    void Press();

    std::vector<ControlBinding> ControlBindings() const override;
    void OnPointerClick(PointerEventData& event) override;

    template <class V>
    void Reflect(V& v) {
        Selectable::Reflect(v);
        v.Field("onClick", onClick);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("Press", &Button::Press);
    }
};

}  // namespace Engine::UI
