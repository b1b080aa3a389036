#pragma once
// The robot's five paint poses, each a 3 s breathing loop with a wobble of the antenna, and its
// win: a crouch, a jump with a spin and a little bounce, arms pumping.
#include <vector>

#include "Character.h"

namespace CharacterGen {

std::vector<Clip> MakeRobotClips(const Skeleton& skeleton);

}  // namespace CharacterGen
