// The renderers a camera draws come from lists kept per layer; they must follow layer changes,
// enabling, disabling and destruction, and keep hierarchy order across layers.
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// The orthographic view is 2 units high, so 32 pixels make 16 pixels a unit.
constexpr int kListsShot = 32;

HarnessOptions WithGraphics() {
    HarnessOptions o;
    o.graphics = true;
    o.width = o.height = kListsShot;
    return o;
}

}  // namespace

// Takes one renderer through a chain of changes and looks at the middle pixel after each. The
// steps build on one another, so their order matters.
TEST(RendererLists, CameraDrawsWhatItsLayersHoldAfterEachChange) {
    Harness h(WithGraphics());
    h.NewScene();
    GameObject* eye = h.Create("Main Camera");
    eye->transform()->SetPosition({0, 0, -5});
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1;
    camera->backgroundColor = Color::black();
    // Only bit 8 is set, so a box on layer 0 starts out invisible.
    camera->cullingMask = 1 << 8;
    auto cube = Mesh::Create(Mesh::Primitive::Cube);
    Material unlit("Unlit");
    GameObject* box = h.Create("Box");
    auto* renderer = box->AddComponent<MeshRenderer>();
    renderer->mesh = cube.get();
    renderer->sharedMaterial = &unlit;
    // Renders a fresh frame before looking. The unlit box gives red 255 and the black background
    // 0, so one channel is enough to tell them apart.
    auto drawn = [&] {
        h.Step();
        return h.Capture().pixel(kListsShot / 2, kListsShot / 2)[0] == 255;
    };
    // The layer 3 steps change the layer while the object is inactive. Activating it must then
    // file the renderer under layer 3; a list that still remembered layer 8 would draw it.
    const struct {
        const char* change;
        std::function<void()> apply;
        bool drawn;
    } steps[] = {
        {"on layer 0", [] {}, false},
        {"moved to layer 8", [&] { box->SetLayer(8); }, true},
        {"disabled", [&] { renderer->SetEnabled(false); }, false},
        {"enabled", [&] { renderer->SetEnabled(true); }, true},
        {"object inactive", [&] { box->SetActive(false); }, false},
        {"moved to layer 3 while inactive", [&] { box->SetLayer(3); }, false},
        {"object active on layer 3", [&] { box->SetActive(true); }, false},
        {"back to layer 8", [&] { box->SetLayer(8); }, true},
        {"destroyed", [&] { Object::DestroyImmediate(renderer); }, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.change);
        s.apply();
        EXPECT_EQ(drawn(), s.drawn);
    }
}

// Asks the runtime for its lists directly, so no graphics device is needed.
TEST(RendererLists, RenderersOfSeveralLayersComeInHierarchyOrder) {
    Harness h;
    h.NewScene();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 4; ++i) {
        objects.push_back(h.Create("R" + std::to_string(i)));
        // Neighbours sit on different layers, so simply joining one layer's list to the next would
        // give R0, R2, R1, R3 and fail.
        objects.back()->SetLayer(i % 2 == 0 ? 0 : 5);
        objects.back()->AddComponent<MeshRenderer>();
    }
    // The mask has one bit per layer, and ~0 selects all of them.
    auto order = [&](int mask) {
        std::vector<std::string> names;
        for (Renderer* r : h.runtime().Enabled<Renderer>(mask))
            names.push_back(r->gameObject()->name());
        return names;
    };
    EXPECT_EQ(order(~0), (std::vector<std::string>{"R0", "R1", "R2", "R3"}));
    EXPECT_EQ(order(1 << 5), (std::vector<std::string>{"R1", "R3"}));
    // As a child of R3, R0 now comes after it in hierarchy order, although it was created first.
    // The lists have to follow the new parent as well as R2's new layer.
    objects[0]->transform()->SetParent(objects[3]->transform());
    objects[2]->SetLayer(5);
    EXPECT_EQ(order(~0), (std::vector<std::string>{"R1", "R2", "R3", "R0"}));
    EXPECT_EQ(order(1 << 5), (std::vector<std::string>{"R1", "R2", "R3"}));
    EXPECT_EQ(order(1 << 0), (std::vector<std::string>{"R0"}));
}
