#pragma once
// MovePostition: moves its object back and forth in world x and y between two turning points set
// around where it stands when enabled. Each frame x and y move the fraction `speed` (0 to 1) of
// the way to the turning point it heads for; it turns back once it comes within 0.02 of either
// point, tested on x first and then on y (y decides when both apply). An axis whose two distances
// are 0 takes no part in the test; z is kept.
#include "platform/core/Behaviour.h"

class MovePostition : public Engine::Behaviour {
public:
    float speed = 1;
    float distancePositiveX = 0;
    float distanceNegativeX = 0;
    float distancePositiveY = 0;
    float distanceNegativeY = 0;
    // The turning points, computed when enabled.
    float startX = 0, endX = 0, startY = 0, endY = 0;
    // Heading toward (endX, endY).
    bool positive = true;

    // Sets the turning points around the object's current world position.
    void ResetPosition();

    template <class V>
    void Reflect(V& v) {
        v.Field("speed", speed);
        v.Field("distancePositiveX", distancePositiveX);
        v.Field("distanceNegativeX", distanceNegativeX);
        v.Field("distancePositiveY", distancePositiveY);
        v.Field("distanceNegativeY", distanceNegativeY);
        v.Field("positive", positive);
    }

protected:
    void OnEnable() override;
    void Update() override;
};
