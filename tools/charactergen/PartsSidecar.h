#pragma once
// The `<Name>.parts.json` sidecar: the part list, reference points, clips and height, in a
// stable key order.
#include <filesystem>
#include <string>

#include "Character.h"

namespace CharacterGen {

std::string PartsJson(const Character& character);
void WritePartsJson(const Character& character, const std::filesystem::path& file);

}  // namespace CharacterGen
