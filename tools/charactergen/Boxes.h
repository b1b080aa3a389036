#pragma once
// Boxes with rounded edges and corners, for characters built from panels rather than curves.
#include "Surfaces.h"

namespace CharacterGen {

// A box of half extents `half` whose edges are rounded with `radius`, rotated by `basis`. Its
// grid runs round the box (u, 0 in the middle of the +Z face) and up it (v); the flat faces
// keep flat normals up to where the rounding starts, and the rounding has rows of its own, so
// a face shades evenly however few triangles it takes. `nu` and `nv` are at least 24 and 18.
void AddRoundedBox(PartMesh& mesh, glm::vec3 centre, glm::vec3 half, float radius,
                   const glm::mat3& basis, int nu, int nv, const LayerFn& layer, BoneMask bones);

}  // namespace CharacterGen
