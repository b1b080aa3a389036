#pragma once
// Software previews for checking the characters by eye: each character in each clip's first
// pose (the win clip mid-jump), front and three-quarter views, layers in distinct pastels.
#include <filesystem>
#include <vector>

#include "Character.h"

namespace CharacterGen {

// Model-space skinning matrices of a pose.
std::vector<glm::mat4> SkinMatrices(const Skeleton& skeleton, const PoseSample& pose);

void WritePreviews(const std::vector<Character>& characters, const std::filesystem::path& dir);

}  // namespace CharacterGen
