#pragma once
// Entry point of the charactergen tool: writes every character's .glb and .parts.json into a
// folder, or previews with --preview.
#include <filesystem>
#include <ostream>
#include <vector>

#include "Character.h"

namespace CharacterGen {

void WriteCharacters(const std::vector<Character>& characters, const std::filesystem::path& dir);
// Command line: `OUTDIR` or `--preview DIR`. Returns the exit code; errors go to `err`.
int RunGenerator(int argc, const char* const* argv, std::ostream& err);

}  // namespace CharacterGen
