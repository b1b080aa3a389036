#pragma once
// Vertex weights from the distance to each allowed bone's segment, with a smooth falloff;
// the four strongest are kept and normalised.
#include "PartMesh.h"
#include "Skeleton.h"

namespace CharacterGen {

void SkinPart(PartMesh& mesh, const Skeleton& skeleton);

}  // namespace CharacterGen
