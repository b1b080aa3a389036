#pragma once
// Triangle soup of one paintable part: positions, smooth normals, a colour layer id per vertex
// (constant over each triangle) and the bones each vertex may be weighted to.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace CharacterGen {

using BoneMask = std::uint32_t;
inline constexpr BoneMask BoneBit(int bone) {
    return BoneMask{1} << bone;
}

struct PartMesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<int> layers;
    std::vector<BoneMask> boneMasks;
    std::vector<std::uint32_t> indices;
    // Filled by skinning.
    std::vector<std::array<std::uint16_t, 4>> joints;
    std::vector<glm::vec4> weights;

    int LayerCount() const;
};

}  // namespace CharacterGen
