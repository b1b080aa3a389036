#pragma once
// Writes a character as a binary glTF: one skinned mesh node per part (in part order) with its
// own material, the skeleton, reference point nodes and the animation clips.
#include <filesystem>

#include <tiny_gltf.h>

#include "Character.h"

namespace CharacterGen {

tinygltf::Model ToGltf(const Character& character);
// Throws std::runtime_error naming the file when it cannot be written.
void WriteGlb(const Character& character, const std::filesystem::path& file);

}  // namespace CharacterGen
