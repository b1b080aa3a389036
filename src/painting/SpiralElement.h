#pragma once
// SpiralElement: an object that spins about its own forward (z) axis by -`Speed` degrees per
// second. An element without an object is skipped.
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

struct SpiralElement {
    Engine::Ref<Engine::Transform> Target;
    float Speed = 0;

    // Turns the object by -(Speed * delta) degrees.
    void Rotate(float delta);

    template <class V>
    void Reflect(V& v) {
        v.Field("Target", Target);
        v.Field("Speed", Speed);
    }
};
