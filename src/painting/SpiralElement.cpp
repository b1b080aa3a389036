/*
 * With Speed 90, a delta of 0.5 turns the target by -45 degrees.
 */
#include "painting/SpiralElement.h"

void SpiralElement::Rotate(float delta) {
    if (Target) Target->Rotate(Engine::Vector3(0, 0, -(Speed * delta)));
}
