#include "Boxes.h"

#include <algorithm>
#include <cmath>

namespace CharacterGen {

namespace {
constexpr float kHalfPi = 1.57079632679f;
constexpr int kRoundSteps = 4;  // grid steps across each rounded edge

// Where the box's section (x, z) passes at `u`: a point on the inner rectangle and the outward
// normal to push it out along. Each face takes `flat` steps and each corner kRoundSteps.
void Section(float u, glm::vec2 inner, int flat, glm::vec2* point, glm::vec2* normal) {
    const float side = float(flat + kRoundSteps);
    const float t = std::fmod(u * 4 * side + 0.5f * float(flat), 4 * side);
    const int face = std::min(3, int(t / side));
    const float s = t - float(face) * side;
    // Faces in the order u meets them: +Z, +X, -Z, -X; each one's normal and the way u runs.
    static const glm::vec2 kNormal[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    const glm::vec2 n = kNormal[face], along = kNormal[(face + 1) % 4];
    const float reach = std::abs(glm::dot(along, inner)), depth = std::abs(glm::dot(n, inner));
    if (s < float(flat)) {
        *point = n * depth + along * (-reach + 2 * reach * s / float(flat));
        *normal = n;
    } else {
        const float a = (s - float(flat)) / kRoundSteps * kHalfPi;
        *point = n * depth + along * reach;
        *normal = n * std::cos(a) + along * std::sin(a);
    }
}
}  // namespace

void AddRoundedBox(PartMesh& mesh, glm::vec3 centre, glm::vec3 half, float radius,
                   const glm::mat3& basis, int nu, int nv, const LayerFn& layer, BoneMask bones) {
    radius = std::clamp(radius, 1e-4f, std::min({half.x, half.y, half.z}));
    const glm::vec3 inner = half - radius;
    const int flat = std::max(2, std::max(nu, 24) / 4 - kRoundSteps);
    const int cap = 2;  // rings over the top and bottom faces
    const int sides = std::max(2, std::max(nv, 18) - 2 * (cap + kRoundSteps));
    const int rows = 2 * (cap + kRoundSteps) + sides;
    AddGrid(
        mesh, 4 * (flat + kRoundSteps), rows,
        [=](float u, float v) {
            glm::vec2 point, normal;
            Section(u, {inner.x, inner.z}, flat, &point, &normal);
            // Up the box: bottom face, rounding, side, rounding, top face, in grid steps.
            const float r = v * float(rows);
            float out = radius, y;
            glm::vec2 base = point;
            if (r < cap) {
                base = point * (r / cap);
                out = 0;
                y = -half.y;
            } else if (r < cap + kRoundSteps) {
                const float a = ((r - cap) / kRoundSteps - 1) * kHalfPi;
                out = radius * std::cos(a);
                y = -inner.y + radius * std::sin(a);
            } else if (r <= cap + kRoundSteps + sides) {
                y = -inner.y + 2 * inner.y * (r - cap - kRoundSteps) / float(sides);
            } else if (r < rows - cap) {
                const float a = (r - cap - kRoundSteps - sides) / kRoundSteps * kHalfPi;
                out = radius * std::cos(a);
                y = inner.y + radius * std::sin(a);
            } else {
                base = point * ((float(rows) - r) / cap);
                out = 0;
                y = half.y;
            }
            const glm::vec2 xz = base + normal * out;
            return centre + basis * glm::vec3(xz.x, y, xz.y);
        },
        layer, bones);
}

}  // namespace CharacterGen
