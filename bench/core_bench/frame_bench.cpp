// One frame of a scene the size of a busy screen: 2,000 active behaviours (some updating, some
// late-updating, some both, some neither) under a few levels of parents, and 200 mesh renderers
// seen by one camera, headless with real rendering. Besides the time per frame, "frame_share"
// is that time as a share of a 60 Hz frame (16.7 ms).
//
// The churn variants add one change of the kind the frame's bookkeeping must follow: a
// behaviour disabled and enabled again, or an object moved to another parent.
#include <benchmark/benchmark.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/testing/Harness.h"

using namespace Engine;

namespace {

int sink = 0;

class Updating : public Behaviour {
protected:
    void Update() override { ++sink; }
};
class LateUpdating : public Behaviour {
protected:
    void LateUpdate() override { ++sink; }
};
class BothUpdating : public Behaviour {
protected:
    void Update() override { ++sink; }
    void LateUpdate() override { sink += 2; }
};
class Quiet : public Behaviour {};

struct BusyScene {
    std::unique_ptr<Testing::Harness> harness;
    std::vector<Ref<Behaviour>> toggled;
    std::vector<Ref<Transform>> parents;
    std::vector<std::unique_ptr<Material>> materials;
    std::unique_ptr<Mesh> mesh;

    explicit BusyScene(bool graphics) {
        Testing::HarnessOptions o;
        o.graphics = graphics;
        o.width = 320;
        o.height = 180;
        harness = std::make_unique<Testing::Harness>(o);
        harness->NewScene();
        GameObject* cameraObject = harness->Create("Main Camera");
        cameraObject->transform()->SetPosition({0, 0, -30});
        cameraObject->AddComponent<Camera>();

        mesh = Mesh::Create(Mesh::Primitive::Cube);
        for (int m = 0; m < 4; ++m) {
            materials.push_back(std::make_unique<Material>("Lit"));
            materials.back()->SetColorMain(Color(0.2f * float(m + 1), 0.5f, 0.7f, 1));
        }

        // 20 roots × 10 children × 10 grandchildren, one behaviour on each grandchild and child.
        int made = 0, renderers = 0;
        for (int r = 0; r < 20; ++r) {
            GameObject* root = harness->Create("Root");
            parents.push_back(root->transform());
            for (int c = 0; c < 10; ++c) {
                GameObject* child = harness->Create("Child");
                child->transform()->SetParent(root->transform(), false);
                parents.push_back(child->transform());
                AddBehaviour(child, made++);
                for (int g = 0; g < 9; ++g) {
                    GameObject* leaf = harness->Create("Leaf");
                    leaf->transform()->SetParent(child->transform(), false);
                    leaf->transform()->SetLocalPosition(
                        {float(r % 5) * 4 - 8, float(r / 5) * 3 - 5 + float(g) * 0.1f, float(c)});
                    AddBehaviour(leaf, made++);
                    if (g == 0) {
                        auto* renderer = leaf->AddComponent<MeshRenderer>();
                        renderer->mesh = mesh.get();
                        renderer->sharedMaterial = materials[size_t(renderers++ % 4)].get();
                    }
                }
            }
        }
        // Awake, OnEnable and Start are behind us: what is measured is a frame in steady state.
        harness->Steps(2);
    }

    void AddBehaviour(GameObject* object, int n) {
        Behaviour* b = nullptr;
        switch (n % 5) {
            case 0:
            case 1:
                b = object->AddComponent<Updating>();
                break;
            case 2:
                b = object->AddComponent<LateUpdating>();
                break;
            case 3:
                b = object->AddComponent<BothUpdating>();
                break;
            default:
                b = object->AddComponent<Quiet>();
                break;
        }
        if (n % 97 == 0) toggled.push_back(b);
    }
};

void ReportShare(benchmark::State& state) {
    // Seconds per frame divided by 16.7 ms, as a percentage.
    state.counters["frame_share_%"] = benchmark::Counter(
        0.0167 / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Frame(benchmark::State& state) {
    BusyScene scene(true);
    if (!scene.harness->hasGraphics()) return state.SkipWithError("no headless GL");
    for (auto _ : state)
        scene.harness->Step();
    ReportShare(state);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same frame without graphics: the behaviour phases alone.
void BM_FrameNoGraphics(benchmark::State& state) {
    BusyScene scene(false);
    for (auto _ : state)
        scene.harness->Step();
    ReportShare(state);
}
BENCHMARK(BM_FrameNoGraphics)->Unit(benchmark::kMicrosecond)->UseRealTime();

// With graphics:1 the frame draws; with graphics:0 only the behaviour phases and bookkeeping run.
void BM_FrameTogglingOneBehaviour(benchmark::State& state) {
    BusyScene scene(state.range(0) != 0);
    if (state.range(0) && !scene.harness->hasGraphics())
        return state.SkipWithError("no headless GL");
    size_t n = 0;
    for (auto _ : state) {
        Behaviour* b = scene.toggled[n++ % scene.toggled.size()].get();
        b->SetEnabled(!b->enabled());
        scene.harness->Step();
    }
    ReportShare(state);
}
BENCHMARK(BM_FrameTogglingOneBehaviour)
    ->ArgName("graphics")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_FrameReparentingOneObject(benchmark::State& state) {
    BusyScene scene(state.range(0) != 0);
    if (state.range(0) && !scene.harness->hasGraphics())
        return state.SkipWithError("no headless GL");
    size_t n = 0;
    for (auto _ : state) {
        // A child moves to the next root and back in turn, changing the update order each frame.
        Transform* child = scene.parents[1 + 11 * (n % 19)].get();
        Transform* to = scene.parents[11 * ((n % 19) + 1)].get();
        child->SetParent(child->parent() == to ? scene.parents[11 * (n % 19)].get() : to, false);
        ++n;
        scene.harness->Step();
    }
    ReportShare(state);
}
BENCHMARK(BM_FrameReparentingOneObject)
    ->ArgName("graphics")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
