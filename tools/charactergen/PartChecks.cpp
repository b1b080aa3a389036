/*
 * Walks one part's mesh and throws at the first broken rule, so a message names one fault even if
 * there are several. Triangles come first, then colour layers, then skinning, and later checks
 * lean on earlier ones.
 */
#include "PartChecks.h"

#include <cmath>
#include <stdexcept>

namespace CharacterGen {

namespace {
// Below this a triangle has no direction to shade or to hit.
constexpr float kLeastDoubleArea = 1e-12f;
constexpr float kWeightTolerance = 1e-5f;
}  // namespace

void CheckPart(const std::string& character, const Part& part, int boneCount) {
    const PartMesh& m = part.mesh;
    auto fail = [&](const std::string& what) {
        throw std::logic_error(character + ": part " + part.name + " " + what);
    };
    if (m.indices.empty()) fail("has no triangles");
    if (m.indices.size() % 3) fail("has a triangle list cut short");
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        // Must come before the positions are read below, which would otherwise run past the array.
        for (size_t k = 0; k < 3; ++k)
            if (m.indices[t + k] >= m.positions.size())
                fail("names vertex " + std::to_string(m.indices[t + k]) + " of " +
                     std::to_string(m.positions.size()));
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                        c = m.positions[m.indices[t + 2]];
        // The cross product's length is twice the area: legs of 1 mm at a right angle give 1e-6,
        // well above the limit. The negated comparison also catches NaN positions, which compare
        // false.
        if (!(glm::length(glm::cross(b - a, c - a)) > kLeastDoubleArea))
            fail("has a degenerate triangle (" + std::to_string(t / 3) + ")");
    }
    if (m.usedLayers == 0) fail("has no colour layer");
    for (int l = 0; l < m.LayerCount(); ++l)
        if (!(m.usedLayers & (1u << l))) fail("skips layer " + std::to_string(l));
    // Only a part with both arrays empty counts as unskinned; one filled without the other fails
    // the size check next.
    if (m.joints.empty() && m.weights.empty()) return;  // not skinned yet
    if (m.joints.size() != m.positions.size() || m.weights.size() != m.positions.size())
        fail("has " + std::to_string(m.weights.size()) + " skin weights for " +
             std::to_string(m.positions.size()) + " vertices");
    for (size_t v = 0; v < m.positions.size(); ++v) {
        float sum = 0;
        for (int k = 0; k < 4; ++k) {
            const float w = m.weights[v][k];
            if (!(w >= 0)) fail("has a skin weight below zero at vertex " + std::to_string(v));
            // A slot of zero weight moves nothing, so its bone number is not checked.
            if (w > 0 && m.joints[v][static_cast<size_t>(k)] >= boneCount)
                fail("is weighted to bone " + std::to_string(m.joints[v][static_cast<size_t>(k)]) +
                     " of " + std::to_string(boneCount));
            sum += w;
        }
        // Rounding is allowed for, but a sum of 0.9999 fails, as does NaN.
        if (!(std::abs(sum - 1.0f) <= kWeightTolerance))
            fail("has skin weights summing to " + std::to_string(sum) + " at vertex " +
                 std::to_string(v));
    }
}

}  // namespace CharacterGen
