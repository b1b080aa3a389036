#pragma once
// The dinosaur's five paint poses, each a 3 s breathing loop with a wag of the tail, and its
// win: a crouch, a jump with a spin and a happy stomp, arms up and tail wagging.
#include <vector>

#include "Character.h"

namespace CharacterGen {

std::vector<Clip> MakeDinosaurClips(const Skeleton& skeleton);

}  // namespace CharacterGen
