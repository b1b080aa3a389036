/*
 * Moves a 3D vector towards a target like a damped spring, with the caller keeping the velocity
 * between calls, and formats vectors as text.
 */
#include "platform/math/Vector3.h"

#include <cstdio>
#include <ostream>

namespace Engine {

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x with a polynomial: x = 1 gives 1 / 2.715, about 0.368.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTo = target;
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    // If the gap was clamped, this pulls the working target closer, which limits the speed;
    // originalTo keeps the real one for the overshoot test.
    target = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    // Do not overshoot.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        velocity = zero();
    }
    return output;
}

std::string Vector3::ToString(int decimals) const {
    char buf[256];
    std::snprintf(buf, sizeof buf, "(%.*f, %.*f, %.*f)", decimals, x, decimals, y, decimals, z);
    return buf;
}

std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace Engine
