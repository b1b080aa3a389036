#pragma once
// TapCounter: counts the presses of a button and shows the count in `label` — the smallest
// thing a button can be bound to in a scene file:
//
//   {"type": "Button",
//    "onClick": [{"target": "@Canvas/Counter", "method": "TapCounter.OnClick"}]}
//
// The label shows "0" from the start, so the count is never blank.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace Project::UI::Showcase {

class TapCounter : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::Text> label;

    int count() const { return _count; }
    void OnClick();

    template <class V>
    void Reflect(V& v) {
        v.Field("label", label);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("OnClick", &TapCounter::OnClick);
    }

protected:
    void Start() override;

private:
    void Show();

    int _count = 0;
};

}  // namespace Project::UI::Showcase
