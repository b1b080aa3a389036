/*
 * Gives each vertex up to four bone weights, measured in the rest pose and limited to the bones
 * its mask allows. Any earlier joints and weights are replaced.
 */
#include "Skinning.h"

#include <algorithm>
#include <cmath>

namespace CharacterGen {

namespace {
float SegmentDistance(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    glm::vec3 ab = b - a;
    // Clamping keeps the closest point on the segment; the small floor avoids dividing by zero
    // when both ends coincide.
    float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}
}  // namespace

void SkinPart(PartMesh& mesh, const Skeleton& skeleton) {
    const size_t n = mesh.positions.size();
    mesh.joints.assign(n, {0, 0, 0, 0});
    mesh.weights.assign(n, glm::vec4(0.0f));
    for (size_t v = 0; v < n; ++v) {
        std::vector<std::pair<float, int>> cand;  // (weight, bone)
        float nearest = 1e9f;
        std::vector<float> dist(skeleton.bones.size(), 1e9f);
        for (int b = 0; b < skeleton.Count(); ++b) {
            if (!(mesh.boneMasks[v] & BoneBit(b))) continue;
            dist[b] =
                SegmentDistance(mesh.positions[v], skeleton.bones[b].head, skeleton.bones[b].tail);
            nearest = std::min(nearest, dist[b]);
        }
        // Bones much farther than the nearest fade out smoothly over a short band.
        const float band = 0.06f;
        for (int b = 0; b < skeleton.Count(); ++b) {
            if (dist[b] >= 1e8f) continue;
            float x = std::clamp((dist[b] - nearest) / band, 0.0f, 1.0f);
            // The nearest bone gets 1 and one 0.06 farther gets 0. A bone 0.03 farther gets 0.5,
            // so the pair normalises to 2/3 and 1/3.
            float w = 1.0f - x * x * (3.0f - 2.0f * x);
            if (w > 1e-4f) cand.push_back({w, b});
        }
        // A mask that matches no bone falls back to the root.
        if (cand.empty()) cand.push_back({1.0f, 0});
        // Equal weights are ordered by bone index, so the cut to four is repeatable.
        std::stable_sort(cand.begin(), cand.end(), [](auto& a, auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        cand.resize(std::min<size_t>(cand.size(), 4));
        float sum = 0;
        for (auto& c : cand)
            sum += c.first;
        for (size_t k = 0; k < cand.size(); ++k) {
            mesh.joints[v][k] = static_cast<std::uint16_t>(cand[k].second);
            mesh.weights[v][static_cast<int>(k)] = cand[k].first / sum;
        }
    }
}

}  // namespace CharacterGen
