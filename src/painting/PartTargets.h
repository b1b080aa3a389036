#pragma once
// The replay's `tap-on part:NAME`: a point of the shown character's part NAME that a tap would
// hit from the current camera. Rays are cast through a grid of screen points over the part's
// projected bounds, against the viewer's hit mask, after re-baking the colliders in the current
// pose as a tap's own hit test does; of the points whose first hit is that part, the one
// nearest their middle is taken, so the tap lands well inside what is seen of it. An absent
// part, a part that cannot be selected or one hidden behind others is an error with the reason.
#include <string>

#include "platform/math/Vector2.h"

class VV;

namespace Engine {
class Runtime;
}

namespace Project {

// Registers the "part:" resolver with the run's replay targets.
void AddPartTargets(Engine::Runtime& runtime);

// The resolver's work for a part name (the target without "part:"), in screen pixels from the
// bottom left; false with the reason.
bool FindPartPoint(VV& vv, const std::string& part, Engine::Vector2* point, std::string* why);

}  // namespace Project
