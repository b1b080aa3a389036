// A part the generator must not ship stops it with the character's and the part's name.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "BodyParts.h"
#include "PartChecks.h"
#include "Skeleton.h"
#include "Skinning.h"

using namespace CharacterGen;

namespace {

// A small skinned ball in two layers, as the builders make them.
Part Ball(const Skeleton& skeleton) {
    // The layer function splits the ball at y = 1.05, halfway between its centre at 1 and its top
    // at 1.1, so both layers are in use. Skinning gives the mesh the weights that the spoiled
    // cases below alter.
    Part p = MakePart("Ball", Element::Body);
    AddEllipsoid(
        p.mesh, {0, 1, 0}, glm::vec3(0.1f), glm::mat3(1.0f), 12, 8,
        [](const SurfacePoint& s) { return s.p.y > 1.05f ? 1 : 0; },
        BoneBit(Chest) | BoneBit(Head));
    BakeLayerMask(p.mesh);
    SkinPart(p.mesh, skeleton);
    return p;
}

// Each case applies a single fault to a fresh copy of a good part, and CheckPart must throw a
// logic_error naming both the character and the part.
TEST(PartChecks, AFaultyPartStopsTheBuildNamingCharacterAndPart) {
    const Skeleton skeleton = Skeleton::Make(false);
    const struct {
        const char* fault;
        std::function<void(Part&)> spoil;
    } cases[] = {
        {"no triangles", [](Part& p) { p.mesh.indices.clear(); }},
        {"a triangle of no area",
         [](Part& p) {
             // Vertex 1 appears twice, so the triangle has no area although its indices are in
             // range.
             p.mesh.indices.insert(p.mesh.indices.end(), {0, 1, 1});
         }},
        {"a triangle on one line",
         [](Part& p) {
             // Taken before the vertices are added, so n is the index of the first new one. Each
             // vertex array grows by the same three entries, with full weight on joint 0, leaving
             // the collinear positions as the only fault.
             const auto n = static_cast<std::uint32_t>(p.mesh.positions.size());
             for (float x : {0.0f, 0.5f, 1.0f}) {
                 p.mesh.positions.push_back({x, 0, 0});
                 p.mesh.normals.push_back({0, 0, 1});
                 p.mesh.uvs.push_back({0, 0});
                 p.mesh.joints.push_back({0, 0, 0, 0});
                 p.mesh.weights.push_back({1, 0, 0, 0});
             }
             p.mesh.indices.insert(p.mesh.indices.end(), {n, n + 1, n + 2});
         }},
        {"an index past the vertices",
         [](Part& p) { p.mesh.indices.back() = std::uint32_t(p.mesh.positions.size()); }},
        {"no colour layer", [](Part& p) { p.mesh.usedLayers = 0; }},
        {"a skipped layer", [](Part& p) { p.mesh.usedLayers = 0b101; }},
        {"weights summing to less than one", [](Part& p) { p.mesh.weights[3] *= 0.9f; }},
        {"weights summing to more than one", [](Part& p) { p.mesh.weights[5].y += 0.2f; }},
        {"a negative weight",
         [](Part& p) {
             // The weights still sum to 1 (1.5 - 0.5), so a check of the sum alone would accept
             // them.
             p.mesh.weights[7] = {1.5f, -0.5f, 0, 0};
         }},
        {"a weight that is not a number",
         [](Part& p) {
             // Comparisons with NaN are false, so a check that only asks whether a weight is below
             // zero would let this through.
             p.mesh.weights[2] = {std::nanf(""), 0, 0, 1};
         }},
        {"a bone outside the skeleton",
         [](Part& p) {
             // The weight is moved wholly onto the bad bone, so the fault lies in an influence
             // that counts.
             p.mesh.joints[4] = {BoneCount, 0, 0, 0};
             p.mesh.weights[4] = {1, 0, 0, 0};
         }},
        {"a vertex without weights", [](Part& p) { p.mesh.weights.pop_back(); }},
    };
    // The unspoiled part has to pass first; otherwise the throws below could come from the ball
    // itself and prove nothing about the faults.
    const Part good = Ball(skeleton);
    EXPECT_NO_THROW(CheckPart("Tester", good, skeleton.Count()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        Part bad = good;
        c.spoil(bad);
        // Caught by hand because the message is examined too. An exception of another type escapes
        // and fails the test.
        try {
            CheckPart("Tester", bad, skeleton.Count());
            ADD_FAILURE() << "accepted";
        } catch (const std::logic_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Tester"), std::string::npos) << what;
            EXPECT_NE(what.find("Ball"), std::string::npos) << what;
        }
    }
}

// Before skinning there are no weights to check; the geometry and layers are checked alone.
TEST(PartChecks, AnUnskinnedPartIsCheckedForItsGeometryAndLayers) {
    // Neither baked nor skinned, this flat sheet reaches the check with geometry and layer bits
    // only.
    Part p = MakePart("Sheet", Element::Body);
    AddGrid(
        p.mesh, 2, 2, [](float u, float v) { return glm::vec3(u, v, 0); }, Solid(), 0);
    EXPECT_NO_THROW(CheckPart("Tester", p, 1));
    // The same sheet passed a moment ago, so clearing the layer bits is the only thing that can
    // make it throw.
    p.mesh.usedLayers = 0;
    EXPECT_THROW(CheckPart("Tester", p, 1), std::logic_error);
}

}  // namespace
