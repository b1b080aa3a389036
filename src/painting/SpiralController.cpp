/*
 * Hands the same frame time to each element in turn.
 */
#include "painting/SpiralController.h"

#include "platform/core/Time.h"

void SpiralController::Update() {
    const float delta = Engine::Time::deltaTime();
    for (SpiralElement& element : Elements)
        element.Rotate(delta);
}
