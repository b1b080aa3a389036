/*
 * Generates closed surfaces as triangle grids and prepares their layer mask. Lathes, ellipsoids
 * and tubes each describe themselves as a function of u and v and pass it to AddGrid, which
 * samples it, appends vertices and records a patch of layers. Until baking, uvs run from 0 to 1
 * within their own patch. BakeLayerMask then packs the patches of the whole mesh together and
 * rewrites the uvs, so it belongs after the last shape.
 */
#include "Surfaces.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace CharacterGen {

namespace {
constexpr float kPi = 3.14159265358979f;

// Passes through all the points, spacing t evenly over the segments: with 7 points, t = 0.25 gives
// 1.5, halfway along segment 1. Needs at least one point.
template <class V>
V CatmullRomChain(const std::vector<V>& pts, float t) {
    const int n = static_cast<int>(pts.size());
    if (n == 1) return pts[0];
    t = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(n - 1);
    // The limit makes t = 1 the end of the last segment rather than the start of one beyond it.
    int i = std::min(static_cast<int>(t), n - 2);
    float f = t - static_cast<float>(i);
    const V& p1 = pts[i];
    const V& p2 = pts[i + 1];
    // Missing neighbours at the ends are mirrored through the end point, so two points give a
    // straight line.
    const V p0 = i > 0 ? pts[i - 1] : p1 + (p1 - p2);
    const V p3 = i + 2 < n ? pts[i + 2] : p2 + (p2 - p1);
    float f2 = f * f, f3 = f2 * f;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * f + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * f2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * f3);
}

// Snaps to a 1e-5 grid so that positions equal up to rounding can share a map key.
std::tuple<long, long, long> Quantise(glm::vec3 p) {
    return {std::lround(p.x * 1e5f), std::lround(p.y * 1e5f), std::lround(p.z * 1e5f)};
}
}  // namespace

// Highest used layer plus one, so gaps count: layers 0 and 3 alone give 4.
int PartMesh::LayerCount() const {
    int count = 0;
    for (int l = 0; l < 5; ++l)
        if (usedLayers & (1u << l)) count = l + 1;
    return count;
}

void BakeLayerMask(PartMesh& mesh) {
    std::vector<std::pair<glm::vec2, glm::vec2>> places(mesh.patches.size());
    mesh.mask = PackPatches(mesh.patches, [&](size_t i, glm::vec2 origin, glm::vec2 extent) {
        places[i] = {origin, extent};
    });
    const glm::vec2 size(float(mesh.mask.width), float(mesh.mask.height));
    // Maps each patch's vertices from 0..1 into its place and divides by the mask size. With
    // origin 10, extent 20 and width 100, u = 0.5 becomes 0.2.
    for (size_t i = 0; i < mesh.patches.size(); ++i)
        for (std::uint32_t v = mesh.patches[i].firstVertex; v < mesh.patches[i].endVertex; ++v)
            mesh.uvs[v] = (places[i].first + mesh.uvs[v] * places[i].second) / size;
    // The uvs were changed in place, so the ranges are dropped and cannot be applied twice.
    mesh.patches.clear();
}

glm::vec2 CatmullRom(const std::vector<glm::vec2>& points, float t) {
    return CatmullRomChain(points, t);
}
glm::vec3 CatmullRom(const std::vector<glm::vec3>& points, float t) {
    return CatmullRomChain(points, t);
}

// Appends to the mesh, so one part can hold several shapes. Both nu and nv must be at least 1, and
// the surface must give the same result each time, as it is evaluated again for the layers. Faces
// point outward when the u direction crossed with the v direction does.
void AddGrid(PartMesh& mesh, int nu, int nv, const SurfaceFn& surface, const LayerFn& layer,
             BoneMask bones) {
    const int cols = nu + 1, rows = nv + 1;
    std::vector<glm::vec3> grid(static_cast<size_t>(cols * rows));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i)
            grid[j * cols + i] = surface(float(i) / float(nu), float(j) / float(nv));

    // The layers are sampled over the surface's longest ring and line.
    float around = 0, along = 0;
    for (int j = 0; j < rows; ++j) {
        float length = 0;
        for (int i = 0; i < nu; ++i)
            length += glm::length(grid[j * cols + i + 1] - grid[j * cols + i]);
        around = std::max(around, length);
    }
    for (int i = 0; i < cols; ++i) {
        float length = 0;
        for (int j = 0; j < nv; ++j)
            length += glm::length(grid[(j + 1) * cols + i] - grid[j * cols + i]);
        along = std::max(along, length);
    }
    MaskPatch patch = SamplePatch(around, along, [&](float u, float v) {
        return layer(SurfacePoint{u, v, surface(u, v)});
    });
    for (std::uint8_t l : patch.layers)
        mesh.usedLayers |= 1u << l;

    struct Tri {
        int a, b, c;
    };
    std::vector<Tri> tris;
    std::vector<glm::vec3> gridNormal(grid.size(), glm::vec3(0.0f));
    auto addTri = [&](int a, int b, int c) {
        // Left unnormalised, its length grows with the triangle's area, so larger triangles weigh
        // more in the vertex normals.
        glm::vec3 n = glm::cross(grid[b] - grid[a], grid[c] - grid[a]);
        if (glm::length(n) < 1e-10f) return;  // collapsed at a pole
        tris.push_back({a, b, c});
        gridNormal[a] += n;
        gridNormal[b] += n;
        gridNormal[c] += n;
    };
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            int a = j * cols + i, b = a + 1, c = a + cols, d = c + 1;
            addTri(a, b, d);
            addTri(a, d, c);
        }

    // Seams and poles repeat positions: sum their normals so shading stays smooth across them.
    std::map<std::tuple<long, long, long>, glm::vec3> welded;
    for (size_t k = 0; k < grid.size(); ++k)
        welded[Quantise(grid[k])] += gridNormal[k];

    patch.firstVertex = static_cast<std::uint32_t>(mesh.positions.size());
    std::vector<int> remap(grid.size(), -1);
    // Creates a mesh vertex the first time a kept triangle needs it, so grid points used only by
    // collapsed triangles are left out. The columns at u = 0 and u = 1 stay separate because their
    // uvs differ, but share the welded normal.
    auto vertex = [&](int g) {
        int& slot = remap[static_cast<size_t>(g)];
        if (slot < 0) {
            slot = static_cast<int>(mesh.positions.size());
            glm::vec3 n = welded[Quantise(grid[g])];
            float len = glm::length(n);
            mesh.positions.push_back(grid[g]);
            mesh.normals.push_back(len > 0 ? n / len : glm::vec3(0, 1, 0));
            mesh.uvs.push_back({float(g % cols) / float(nu), float(g / cols) / float(nv)});
            mesh.boneMasks.push_back(bones);
        }
        return static_cast<std::uint32_t>(slot);
    };
    for (const Tri& t : tris) {
        mesh.indices.push_back(vertex(t.a));
        mesh.indices.push_back(vertex(t.b));
        mesh.indices.push_back(vertex(t.c));
    }
    patch.endVertex = static_cast<std::uint32_t>(mesh.positions.size());
    mesh.patches.push_back(std::move(patch));
}

void AddLathe(PartMesh& mesh, glm::vec2 centre, const std::vector<glm::vec2>& profile,
              glm::vec2 scale, int nu, int nv, const LayerFn& layer, BoneMask bones) {
    AddGrid(
        mesh, nu, nv,
        [&](float u, float v) {
            // Profile points are (height, radius). The spline can overshoot below zero near a tip,
            // hence the clamp. Angle 0 faces +Z.
            glm::vec2 yr = CatmullRom(profile, v);
            float a = u * 2.0f * kPi;
            float r = std::max(yr.y, 0.0f);
            return glm::vec3(centre.x + r * scale.x * std::sin(a), yr.x,
                             centre.y + r * scale.y * std::cos(a));
        },
        layer, bones);
}

void AddEllipsoid(PartMesh& mesh, glm::vec3 centre, glm::vec3 radii, const glm::mat3& basis, int nu,
                  int nv, const LayerFn& layer, BoneMask bones,
                  const std::function<float(glm::vec3)>& shape) {
    AddGrid(
        mesh, nu, nv,
        [&](float u, float v) {
            float a = u * 2.0f * kPi;
            float ring = std::sin(v * kPi);
            // Runs from the bottom pole at v = 0 to the top at v = 1, with u = 0 facing +Z. Radii
            // and shape scale the direction before basis turns it, so the radii lie along the
            // basis axes.
            glm::vec3 dir(ring * std::sin(a), -std::cos(v * kPi), ring * std::cos(a));
            float k = shape ? shape(dir) : 1.0f;
            return centre + basis * (dir * radii * k);
        },
        layer, bones);
}

// Columns are a right-handed x, y, z with z along forward, which must not be zero. When up is
// parallel to forward the cross product vanishes and x falls back to +X: forward and up both +Y
// give y = -Z.
glm::mat3 FacingBasis(glm::vec3 forward, glm::vec3 up) {
    glm::vec3 z = glm::normalize(forward);
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-5f) x = glm::vec3(1, 0, 0);
    x = glm::normalize(x);
    glm::vec3 y = glm::cross(z, x);
    return glm::mat3(x, y, z);
}

void AddTube(PartMesh& mesh, const std::vector<glm::vec3>& path, const std::vector<float>& radii,
             int nu, int nv, const LayerFn& layer, BoneMask bones) {
    // Dense centre line with parallel-transported frames.
    const int samples = 64;
    std::vector<glm::vec3> c(samples + 1), t(samples + 1), n(samples + 1);
    std::vector<float> r(samples + 1), len(samples + 1, 0.0f);
    // Radii travel in the x of a vec2 to reuse the spline; their count need not match the path's,
    // as both are spread over 0..1.
    std::vector<glm::vec2> rr;
    for (size_t k = 0; k < radii.size(); ++k)
        rr.push_back({radii[k], 0});
    for (int k = 0; k <= samples; ++k) {
        float s = float(k) / samples;
        c[k] = CatmullRom(path, s);
        r[k] = CatmullRom(rr, s).x;
        if (k > 0) len[k] = len[k - 1] + glm::length(c[k] - c[k - 1]);
    }
    for (int k = 0; k <= samples; ++k) {
        glm::vec3 d = c[std::min(k + 1, samples)] - c[std::max(k - 1, 0)];
        t[k] = glm::normalize(d);
    }
    // Starts from an axis that is not nearly parallel to the tangent, so the projected normal
    // cannot vanish.
    glm::vec3 ref = std::abs(t[0].z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    n[0] = glm::normalize(ref - t[0] * glm::dot(ref, t[0]));
    for (int k = 1; k <= samples; ++k) {
        // Removing the part along the new tangent carries the previous normal on with little twist
        // around the tube.
        glm::vec3 m = n[k - 1] - t[k] * glm::dot(n[k - 1], t[k]);
        n[k] = glm::normalize(m);
    }
    const float r0 = r[0], r1 = r[samples], total = len[samples];
    // The rounded caps reach one end radius past the path, so v covers them too. For the neck that
    // is 0.065 + 0.15 + 0.065 = 0.28. Both end radii must be above zero, since the caps divide by
    // them.
    const float span = r0 + total + r1;
    AddGrid(
        mesh, nu, nv,
        [&](float u, float v) {
            float s = v * span - r0;
            glm::vec3 centre, tan, nor;
            float radius;
            if (s <= 0) {
                centre = c[0] + t[0] * s;
                tan = t[0];
                nor = n[0];
                // Quarter-circle falloff: full radius at the path's end, zero at the cap's tip,
                // which closes the tube.
                float q = std::min(-s / r0, 1.0f);
                radius = r0 * std::sqrt(std::max(0.0f, 1 - q * q));
            } else if (s >= total) {
                centre = c[samples] + t[samples] * (s - total);
                tan = t[samples];
                nor = n[samples];
                float q = std::min((s - total) / r1, 1.0f);
                radius = r1 * std::sqrt(std::max(0.0f, 1 - q * q));
            } else {
                // Finds the first sample beyond s and blends from the one before it, so rows are
                // spaced by length and not by the spline's parameter.
                int k = static_cast<int>(std::upper_bound(len.begin(), len.end(), s) - len.begin());
                k = std::clamp(k, 1, samples);
                float f = (s - len[k - 1]) / std::max(len[k] - len[k - 1], 1e-9f);
                centre = glm::mix(c[k - 1], c[k], f);
                tan = glm::normalize(glm::mix(t[k - 1], t[k], f));
                nor = glm::normalize(glm::mix(n[k - 1], n[k], f));
                radius = glm::mix(r[k - 1], r[k], f);
            }
            glm::vec3 bin = glm::cross(tan, nor);
            float a = u * 2.0f * kPi;
            return centre + radius * (std::cos(a) * nor + std::sin(a) * bin);
        },
        layer, bones);
}

}  // namespace CharacterGen
