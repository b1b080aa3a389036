#pragma once
// BlinkColor: pulses the alpha of `image` between alphaStart and alphaEnd. Each frame the alpha
// moves the fraction `speed` (0 to 1) of the way to the end it heads for, and turns back once it
// comes within 0.02 of that end; red, green and blue stay as they are. Without an image it does
// nothing.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

class BlinkColor : public Engine::Behaviour {
public:
    float speed = 1;
    float alphaStart = 0;
    float alphaEnd = 1;
    Engine::Ref<Engine::UI::Image> image;
    // Heading toward alphaEnd.
    bool positive = true;

    template <class V>
    void Reflect(V& v) {
        v.Field("speed", speed);
        v.Field("alphaStart", alphaStart);
        v.Field("alphaEnd", alphaEnd);
        v.Field("image", image);
        v.Field("positive", positive);
    }

protected:
    void Update() override;
};
