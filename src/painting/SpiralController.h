#pragma once
// SpiralController: spins its elements every frame, in order, by their speed times the frame time.
#include <vector>

#include "painting/SpiralElement.h"
#include "platform/core/Behaviour.h"

class SpiralController : public Engine::Behaviour {
public:
    std::vector<SpiralElement> Elements;

    template <class V>
    void Reflect(V& v) {
        v.Field("Elements", Elements);
    }

protected:
    void Update() override;
};
