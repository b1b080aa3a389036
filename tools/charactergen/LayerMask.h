#pragma once
// Colour layers as a texture. Each channel of an RGBA texel holds how far the texel lies inside
// layer 1 to 4 (R to A): 0.5 on the region's edge, a quarter more each texel inwards and a
// quarter less each texel outwards, so that the edge found from bilinear samples stays sharp
// however far the camera zooms in. Where no channel passes 0.5 the surface is layer 0.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace CharacterGen {

// Texels from the edge of a region at which a channel saturates.
inline constexpr float kMaskSpread = 2.0f;

// The layers of one (u, v) surface sampled on a fine grid, u across and v down the grid.
struct MaskPatch {
    int width = 1, height = 1;         // samples
    std::vector<std::uint8_t> layers;  // one a sample, row by row; a single one when solid
    std::uint32_t firstVertex = 0, endVertex = 0;  // the vertices this patch's grid made
    bool Solid() const { return layers.size() == 1; }
};

// Samples `layer` over the surface: `around` and `along` are its longest extents (metres) in u
// and v. A surface the coarse look finds in one layer is kept as a single sample.
MaskPatch SamplePatch(float around, float along, const std::function<int(float u, float v)>& layer);

struct LayerMask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
    bool Empty() const { return rgba.empty(); }
    // The layer at glTF texture coordinates, read as the part shader reads it.
    int LayerAt(glm::vec2 uv) const;
    std::vector<unsigned char> EncodePng() const;
};

// The patches' signed distances packed into one mask of at most kMaxMaskSide texels a side, as
// fine as fits. `placed` is told where each patch went: the pixel position of its (0, 0) corner
// and the pixels its (u, v) square spans.
inline constexpr int kMaxMaskSide = 512;
using PlacedFn = std::function<void(size_t patch, glm::vec2 origin, glm::vec2 extent)>;
LayerMask PackPatches(const std::vector<MaskPatch>& patches, const PlacedFn& placed);

}  // namespace CharacterGen
