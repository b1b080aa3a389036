#pragma once
// The last look at a finished part before it is written: a part that could not be painted or
// posed stops the build with the character's and the part's name instead of shipping.
#include <string>

#include "Character.h"

namespace CharacterGen {

// Throws std::logic_error naming `character` and the part when the part has no triangles, a
// triangle of no area, no colour layer or a skipped one, or (once skinned) a vertex whose
// weights do not sum to one or name a bone outside the skeleton.
void CheckPart(const std::string& character, const Part& part, int boneCount);

}  // namespace CharacterGen
