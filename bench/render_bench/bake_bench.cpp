/*
 * Times BakeMesh on a skinned sheet built in code, and reports its vertex count. The bones come
 * first, then the vertices with their weights, the triangles and the bind poses, and last the
 * renderer that ties them together. The bind poses must be taken before the timed loop turns any
 * bone, since they record the pose in which the vertices were laid out. Each pass then poses the
 * bones and bakes into the same output mesh.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Transform.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/testing/Harness.h"

using namespace Engine;

namespace {

// A 200 × 100 vertex sheet on a chain of four bones, each vertex blending two of them, re-posed
// before every bake as an animation would.
void BM_BakeMesh20k(benchmark::State& state) {
    Testing::Harness h;
    h.NewScene();
    GameObject* body = h.Create("Body");
    std::vector<Ref<Transform>> bones;
    Transform* parent = body->transform();
    for (int b = 0; b < 4; ++b) {
        Transform* bone = h.Create("Bone")->transform();
        bone->SetParent(parent, false);
        // The first bone sits at the body's origin and each later one a unit above its parent, so
        // they rest at heights 0, 1, 2 and 3.
        bone->SetLocalPosition({0, b == 0 ? 0.f : 1.f, 0});
        bones.push_back(bone);
        parent = bone;
    }
    Mesh mesh;
    constexpr int kColumns = 200, kRows = 100;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const float y = 4.0f * r / (kRows - 1);
            mesh.vertices.push_back({c / float(kColumns) - 0.5f, y, 0});
            mesh.normals.push_back({0, 0, -1});
            mesh.layerIds.push_back(float(c % 5));
            BoneWeight w;
            // The cap of 2 keeps lower + 1 within the four bones. At y = 1.25 bones 1 and 2 get
            // 0.75 and 0.25; at y = 3.5 the difference of 1.5 is clamped to 1, so bone 3 takes all
            // the weight.
            const int lower = std::min(int(y), 2);
            w.boneIndex[0] = lower;
            w.boneIndex[1] = lower + 1;
            w.weight[1] = std::clamp(y - float(lower), 0.0f, 1.0f);
            w.weight[0] = 1 - w.weight[1];
            mesh.boneWeights.push_back(w);
        }
    for (uint32_t r = 0; r + 1 < kRows; ++r)
        for (uint32_t c = 0; c + 1 < kColumns; ++c) {
            // The first cell has a = 0 and b = 200, giving triangles 0, 200, 201 and 0, 201, 1.
            const uint32_t a = r * kColumns + c, b = a + kColumns;
            mesh.triangles.insert(mesh.triangles.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    for (const Ref<Transform>& bone : bones)
        mesh.bindposes.push_back(bone->worldToLocalMatrix());
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = &mesh;
    skin->bones = bones;

    Mesh baked;
    float angle = 0;
    for (auto _ : state) {
        angle += 1;
        // Bone 0 stays still. The angles are local and add up along the chain: the first pass sets
        // 1, 2 and 3, which turns the last bone by 6 in all.
        for (size_t b = 1; b < bones.size(); ++b)
            bones[b]->SetLocalEulerAngles({0, 0, angle * float(b)});
        skin->BakeMesh(&baked);
        benchmark::DoNotOptimize(baked.vertices.data());
    }
    state.counters["vertices"] = double(mesh.vertices.size());
}
BENCHMARK(BM_BakeMesh20k)->Unit(benchmark::kMicrosecond);

}  // namespace
