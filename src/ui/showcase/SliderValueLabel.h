#pragma once
// SliderValueLabel: shows a slider's value in `label` through `format` ("{0:F2}" gives "0.50",
// "{0:F0}" a whole number; StringFormat.h). Bind the slider's change to Show with "dynamic":
//
//   "onValueChanged": [{"target": "@Canvas/Value", "method": "SliderValueLabel.Show",
//                       "dynamic": true}]
//
// At start it shows the value of `slider`, so the label is right before the first drag.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Project::UI::Showcase {

class SliderValueLabel : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::Text> label;
    Engine::Ref<Engine::UI::Slider> slider;
    std::string format = "{0:F2}";

    void Show(float value);

    template <class V>
    void Reflect(V& v) {
        v.Field("label", label);
        v.Field("slider", slider);
        v.Field("format", format);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("Show", &SliderValueLabel::Show);
    }

protected:
    void Start() override;
};

}  // namespace Project::UI::Showcase
