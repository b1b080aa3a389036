#pragma once
// OrbitAngles: the orbit angles as the viewer keeps them, from the Euler angles a rotation reads
// back as. A rotation gives its angles back in 0..360, so a look from below the horizon (a
// pitch of −6) reads as 354; the viewer clamps its pitch to −10..90 and must see −6, not a
// value that the clamp throws to the top of its range.
#include "platform/math/Vector3.h"

namespace OrbitAngles {

// `angles` with the pitch (x) taken into −180..180; yaw and roll as they are.
inline Engine::Vector3 Read(Engine::Vector3 angles) {
    if (angles.x > 180) angles.x -= 360;
    if (angles.x <= -180) angles.x += 360;
    return angles;
}

}  // namespace OrbitAngles
