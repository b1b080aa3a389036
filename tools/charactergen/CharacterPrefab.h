#pragma once
// The `<Name>.json` prefab the app instances: the character's root with its CharacterModel (the
// model, its animator and the reference points by part kind) over the imported glTF, whose part
// nodes get their ElementType and marker components.
#include <filesystem>
#include <string>

#include "Character.h"

namespace CharacterGen {

std::string PrefabJson(const Character& character);
void WritePrefabJson(const Character& character, const std::filesystem::path& file);

}  // namespace CharacterGen
