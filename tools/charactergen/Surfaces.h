#pragma once
// Smooth parametric surfaces tessellated into a PartMesh. Every surface is a (u, v) grid with
// u running around and v along, as fine as its shape needs; a layer function picks the colour
// region of each point, sampled far finer than the grid into the part's layer mask.
#include <functional>

#include "PartMesh.h"

namespace CharacterGen {

struct SurfacePoint {
    float u = 0, v = 0;
    glm::vec3 p{0.0f};  // model-space position
};
using LayerFn = std::function<int(const SurfacePoint&)>;
using SurfaceFn = std::function<glm::vec3(float u, float v)>;

inline LayerFn Solid(int layer = 0) {
    return [layer](const SurfacePoint&) { return layer; };
}

// cross(dP/du, dP/dv) must point outwards.
void AddGrid(PartMesh& mesh, int nu, int nv, const SurfaceFn& surface, const LayerFn& layer,
             BoneMask bones);

// Uniform Catmull-Rom through the points, t in [0, 1] over the whole chain.
glm::vec2 CatmullRom(const std::vector<glm::vec2>& points, float t);
glm::vec3 CatmullRom(const std::vector<glm::vec3>& points, float t);

// Solid of revolution around a vertical axis through `centre` (x, z); profile points are
// (y, radius) from bottom to top; u = 0 faces +Z. `scale` squashes the section (x, z).
void AddLathe(PartMesh& mesh, glm::vec2 centre, const std::vector<glm::vec2>& profile,
              glm::vec2 scale, int nu, int nv, const LayerFn& layer, BoneMask bones);

// Ellipsoid with the given radii, rotated by `basis`, v from its -Y pole to its +Y pole.
void AddEllipsoid(PartMesh& mesh, glm::vec3 centre, glm::vec3 radii, const glm::mat3& basis, int nu,
                  int nv, const LayerFn& layer, BoneMask bones,
                  const std::function<float(glm::vec3 dir)>& shape = {});

// Rounded tube along a Catmull-Rom centre line with Catmull-Rom radii and spherical end caps.
void AddTube(PartMesh& mesh, const std::vector<glm::vec3>& path, const std::vector<float>& radii,
             int nu, int nv, const LayerFn& layer, BoneMask bones);

// Basis whose Z axis is `forward`.
glm::mat3 FacingBasis(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

}  // namespace CharacterGen
