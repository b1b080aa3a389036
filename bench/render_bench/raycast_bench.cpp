// Ray casts against ten mesh colliders of 2048 triangles each, as a tap on a character does right
// after its parts were re-baked in a new pose and re-assigned to their colliders.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/testing/Harness.h"

namespace {

using namespace Engine;

constexpr int kColliders = 10;
constexpr int kCells = 32;  // a 32×32 grid: 2048 triangles

// A wavy 2×2 sheet in the XY plane; `phase` moves its vertices as a new pose would.
std::vector<Vector3> Sheet(float phase) {
    std::vector<Vector3> out;
    for (int y = 0; y <= kCells; ++y)
        for (int x = 0; x <= kCells; ++x) {
            const float u = -1 + 2.0f * x / kCells, v = -1 + 2.0f * y / kCells;
            out.push_back({u, v, 0.2f * std::sin(phase + 3 * u) * std::cos(2 * v)});
        }
    return out;
}

std::vector<uint32_t> SheetTriangles() {
    std::vector<uint32_t> out;
    for (int y = 0; y < kCells; ++y)
        for (int x = 0; x < kCells; ++x) {
            const uint32_t i = y * (kCells + 1) + x, up = i + kCells + 1;
            out.insert(out.end(), {i, i + 1, up + 1, i, up + 1, up});
        }
    return out;
}

struct PosedScene {
    PosedScene() {
        harness.NewScene();
        for (int i = 0; i < kColliders; ++i) {
            auto mesh = std::make_unique<Mesh>();
            mesh->vertices = Sheet(0);
            mesh->triangles = SheetTriangles();
            otherPose.push_back(Sheet(1.5f));
            GameObject* part = harness.Create("Part");
            // Staggered so that one slanted ray passes through several parts.
            part->transform()->SetPosition({0.3f * i - 1.35f, 0, 0.5f * i});
            auto* collider = part->AddComponent<MeshCollider>();
            collider->SetSharedMesh(mesh.get());
            colliders.push_back(collider);
            meshes.push_back(std::move(mesh));
        }
    }

    // Swaps every mesh into its other pose and re-assigns it, which refits the collider.
    void Rebake() {
        for (int i = 0; i < kColliders; ++i) {
            meshes[i]->vertices.swap(otherPose[i]);
            colliders[i]->SetSharedMesh(meshes[i].get());
        }
    }

    bool Cast() {
        RaycastHit hit;
        return Physics::Raycast(Ray({-2, 0.1f, -5}, {0.35f, 0, 1}), &hit);
    }

    Testing::Harness harness;
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::vector<Vector3>> otherPose;
    std::vector<MeshCollider*> colliders;
};

void BM_RaycastAfterRefit(benchmark::State& state) {
    PosedScene scene;
    for (auto _ : state) {
        scene.Rebake();
        benchmark::DoNotOptimize(scene.Cast());
    }
    state.counters["triangles"] = kColliders * kCells * kCells * 2;
}
BENCHMARK(BM_RaycastAfterRefit)->Unit(benchmark::kMicrosecond);

// The cast alone, with the poses standing still, for comparison.
void BM_Raycast(benchmark::State& state) {
    PosedScene scene;
    if (!scene.Cast()) state.SkipWithError("the ray misses the parts");
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.Cast());
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace
