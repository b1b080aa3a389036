#pragma once
// The five paint poses (each a gentle 3 s breathing loop around its pose) and the win
// celebration, sampled into keyframed clips.
#include <vector>

#include "Character.h"

namespace CharacterGen {

inline constexpr float kPoseLoopSeconds = 3.0f;
inline constexpr float kWinSeconds = 2.5f;

std::vector<Clip> MakeClips(const Skeleton& skeleton);

}  // namespace CharacterGen
