#pragma once
// Triangle soup of one paintable part: positions, smooth normals, texture coordinates into the
// part's layer mask and the bones each vertex may be weighted to. The colour layers live in the
// mask, not in the vertices, so the surfaces need only as many triangles as their shape does.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "LayerMask.h"

namespace CharacterGen {

using BoneMask = std::uint32_t;
inline constexpr BoneMask BoneBit(int bone) {
    return BoneMask{1} << bone;
}

struct PartMesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    // Within the vertex's own surface patch (0..1 each way) until BakeLayerMask places the
    // patches in the mask; then the glTF coordinates of the mask, v = 0 at the image's top.
    std::vector<glm::vec2> uvs;
    std::vector<BoneMask> boneMasks;
    std::vector<std::uint32_t> indices;
    // Filled by skinning.
    std::vector<std::array<std::uint16_t, 4>> joints;
    std::vector<glm::vec4> weights;

    std::vector<MaskPatch> patches;  // the layers sampled over each surface, until baked
    LayerMask mask;                  // empty for parts drawn in one colour
    unsigned usedLayers = 0;         // bit l: some of the surface is layer l

    int LayerCount() const;
};

// Places the part's patches in one mask texture and points the vertices' coordinates at them.
void BakeLayerMask(PartMesh& mesh);

}  // namespace CharacterGen
