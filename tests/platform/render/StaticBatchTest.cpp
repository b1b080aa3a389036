/*
 * Draws the same scene twice, once with its objects apart and once after StaticBatch has merged
 * them, and checks that the picture stays within a small tolerance while the draw count falls.
 * Stage gives each scene its camera and light, Draw runs one frame and returns its image with its
 * draw count, and LargestDifference compares two images. The unmerged reference frame has to be
 * drawn before the merge, which disables the renderers it takes in. In the last test the merge
 * runs from the deferred load queue instead of by the end of the next frame.
 */
#include "platform/render/StaticBatch.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/render/BuiltinShaders.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderStats.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

HarnessOptions DrawnHarness() {
    HarnessOptions o;
    o.graphics = true;
    o.width = 160;
    o.height = 100;
    return o;
}

// A camera looking along +Z and a light, as the app's scenes have.
void Stage(Harness& h) {
    GameObject* eye = h.Create("Main Camera");
    eye->transform()->SetPosition({0, 1.5f, -8});
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->farClipPlane = 100;
    GameObject* sun = h.Create("Sun");
    sun->transform()->SetLocalEulerAngles({40, -30, 0});
    sun->AddComponent<Light>()->intensity = 0.9f;
}

struct Frame {
    Image image;
    std::int64_t draws = 0;
};

Frame Draw(Harness& h) {
    // The frame's own count is a difference of two readings: 120 before and 150 after gives 30.
    // The braces below evaluate left to right, so the second reading comes after Capture and
    // includes whatever it drew.
    const std::int64_t before = RenderStats::Current().drawCalls;
    h.Step();
    return {h.Capture(), RenderStats::Current().drawCalls - before};
}

// The largest difference of a colour channel between two frames, and where.
std::string LargestDifference(const Image& a, const Image& b, int* largest) {
    *largest = 0;
    std::string where = "none";
    // Both images must have the same size, as the loops run over a's width and height and index b
    // with them. Alpha is left out. The strict comparison keeps the first pixel in row order on a
    // tie, and identical images leave "none" and 0.
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(int(a.pixel(x, y)[c]) - int(b.pixel(x, y)[c]));
                if (d > *largest) {
                    *largest = d;
                    where = std::to_string(x) + "," + std::to_string(y);
                }
            }
    return where;
}

}  // namespace

// Every shipped background looks the same merged as drawn object by object, in far fewer draws.
TEST(StaticBatch, ABackgroundLooksTheSameInFewerDraws) {
    for (const char* name : {"Meadow", "Night", "Palace", "UnderSea", "Courtyard"}) {
        SCOPED_TRACE(name);
        Harness h(DrawnHarness());
        h.NewScene();
        Stage(h);
        Prefab* prefab = Resources::Load<Prefab>(std::string("Prefabs/Backgrounds/") + name);
        ASSERT_NE(prefab, nullptr);
        std::string error;
        GameObject* background = SceneLoader::Instantiate(*prefab, nullptr, &error);
        ASSERT_NE(background, nullptr) << error;
        StaticBatch* shipped = background->GetComponent<StaticBatch>();
        ASSERT_NE(shipped, nullptr) << "the background asks to be merged";
        // The prefab's own component has to go before the first step, or the reference frame would
        // already be merged.
        Object::DestroyImmediate(shipped);
        const Frame apart = Draw(h);

        auto* batch = background->AddComponent<StaticBatch>();
        const Frame merged = Draw(h);
        EXPECT_GT(batch->mergedRenderers(), 0);
        // Merged draws must stay under a quarter of the unmerged ones: with 100 apart, 24 pass and
        // 25 fail.
        EXPECT_LT(merged.draws * 4, apart.draws)
            << merged.draws << " draws, " << apart.draws << " before";
        int largest = 0;
        const std::string where = LargestDifference(apart.image, merged.image, &largest);
        // Merged vertices take another route to the screen, so rounding may change a shade a
        // little; 2 steps of 255 are allowed.
        EXPECT_LE(largest, 2) << "at " << where;
        EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
    }
}

// What cannot be merged without changing the picture or losing a later change keeps its own
// draw: a material instance, a transparent shader, a renderer alone with its material, and a
// hidden one. Merged meshes sit in the root's space, so moving the root moves them.
TEST(StaticBatch, MergesOnlyWhatDrawsTheSameMerged) {
    Harness h(DrawnHarness());
    h.NewScene();
    Stage(h);
    auto cube = Mesh::Create(Mesh::Primitive::Cube);
    auto sphere = Mesh::Create(Mesh::Primitive::Sphere);
    Shader::Source clear;
    BuiltinShaders::Find("Unlit", &clear);
    // This copy differs from Unlit in its transparency flag. It has to be registered before the
    // glass material below names it.
    clear.transparent = true;
    Shader::Create("Test/Glass", clear);
    // The lone material shares its shader with red, so it shows that renderers are grouped by
    // material, not by shader.
    Material red{"Lit"}, blue{"Unlit"}, glass{"Test/Glass"}, lone{"Lit"};
    glass.SetColor("_Color", Color(1, 1, 1, 0.5f));
    red.SetColor("_Color", Color(0.9f, 0.3f, 0.3f, 1));
    blue.SetColor("_Color", Color(0.3f, 0.4f, 0.9f, 1));
    lone.SetColor("_Color", Color(0.3f, 0.9f, 0.4f, 1));
    GameObject* root = h.Create("Scenery");
    // The root is moved and turned on purpose: vertices merged in world space instead of the
    // root's space would land in the wrong place.
    root->transform()->SetPosition({0.5f, 0, 1});
    root->transform()->SetLocalEulerAngles({0, 20, 0});
    struct Piece {
        const char* name;
        Mesh* mesh;
        Material* material;
        Vector3 position, euler, scale;
        // Whether this piece is expected to be merged, and so to have its renderer disabled.
        bool merged;
    };
    // Three red pieces and two blue ones should merge, each group mixing cubes and spheres. The
    // two glass pieces share a material and still stay apart. Later lines pick "own colour" and
    // "hidden" by their indices 5 and 9, so new rows belong at the end.
    const Piece pieces[] = {
        {"red cube", cube.get(), &red, {-3, 0.5f, 0}, {0, 30, 10}, {1, 1.5f, 1}, true},
        {"red ball", sphere.get(), &red, {-1, 1, 1}, {0, 0, 0}, {1.5f, 1, 1}, true},
        {"red slab", cube.get(), &red, {1, 0.2f, -1}, {-20, 0, 0}, {2, 0.4f, 1}, true},
        {"blue ball", sphere.get(), &blue, {2.5f, 1.5f, 0}, {0, 0, 0}, {1, 1, 1}, true},
        {"blue cube", cube.get(), &blue, {3.5f, 0.5f, 2}, {0, 45, 0}, {1, 1, 1}, true},
        {"own colour", cube.get(), &red, {0, 2.5f, 0}, {0, 0, 45}, {1, 1, 1}, false},
        {"glass", cube.get(), &glass, {-1, 0.5f, -2}, {0, 10, 0}, {1, 1, 1}, false},
        {"more glass", sphere.get(), &glass, {1.5f, 0.8f, -2.5f}, {0, 0, 0}, {1, 1, 1}, false},
        {"alone", sphere.get(), &lone, {-2.5f, 2.5f, 0}, {0, 0, 0}, {1, 1, 1}, false},
        {"hidden", cube.get(), &red, {0, 0, -3}, {0, 0, 0}, {1, 1, 1}, false},
    };
    std::vector<MeshRenderer*> renderers;
    for (const Piece& p : pieces) {
        GameObject* g = h.Create(p.name);
        g->transform()->SetParent(root->transform(), false);
        g->transform()->SetLocalPosition(p.position);
        g->transform()->SetLocalEulerAngles(p.euler);
        g->transform()->SetLocalScale(p.scale);
        auto* r = g->AddComponent<MeshRenderer>();
        r->mesh = p.mesh;
        r->sharedMaterial = p.material;
        renderers.push_back(r);
    }
    // Going through material() gives this piece its own instance; changing sharedMaterial would
    // recolour all the red pieces.
    renderers[5]->material()->SetColor("_Color", Color(1, 0.8f, 0.2f, 1));
    renderers[9]->gameObject()->SetActive(false);
    const Frame apart = Draw(h);

    auto* batch = root->AddComponent<StaticBatch>();
    const Frame merged = Draw(h);
    EXPECT_EQ(batch->mergedRenderers(), 5);
    EXPECT_EQ(batch->batches(), 2);
    // Three red draws become one and two blue draws become one, so 5 - 2 = 3 are saved.
    EXPECT_EQ(merged.draws, apart.draws - 3) << "five draws became two";
    // A merged renderer is disabled so that it isn't drawn a second time. The hidden piece still
    // reports enabled, since deactivating its object leaves the renderer's own flag alone.
    for (size_t i = 0; i < renderers.size(); ++i)
        EXPECT_EQ(renderers[i]->enabled(), !pieces[i].merged) << pieces[i].name;
    int largest = 0;
    std::string where = LargestDifference(apart.image, merged.image, &largest);
    EXPECT_LE(largest, 2) << "at " << where;

    // The merged copy follows its root; a second merge finds nothing new.
    root->transform()->SetPosition({-0.5f, 0.3f, 2});
    const Frame movedMerged = Draw(h);
    EXPECT_EQ(batch->Combine(), 0);
    Object::DestroyImmediate(batch);
    // The merged objects outlive the component, so they are found by name among the root's
    // children. They are collected first because destroying them during the walk would change the
    // list being walked.
    std::vector<GameObject*> batches;
    for (Transform* child : root->transform()->children())
        if (child->gameObject()->name().rfind("Static Batch", 0) == 0)
            batches.push_back(child->gameObject());
    EXPECT_EQ(batches.size(), 2u);
    for (GameObject* g : batches)
        Object::DestroyImmediate(g);
    // With the merged copies gone, the originals are switched back on to give an unmerged
    // reference at the root's new position. The hidden piece stays out because its object is still
    // inactive.
    for (MeshRenderer* r : renderers)
        r->SetEnabled(true);
    const Frame movedApart = Draw(h);
    where = LargestDifference(movedApart.image, movedMerged.image, &largest);
    EXPECT_LE(largest, 2) << "at " << where;
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

// A window draws its first frame before merging scenery: the merge waits its turn among the
// deferred loads, and the scenery draws as before until then.
TEST(StaticBatch, DeferringLoadsMergesInItsTurnAfterTheFirstFrame) {
    Harness h(DrawnHarness());
    // Deferring has to be on before the prefab is loaded, or the first frame would not show the
    // waiting state.
    h.runtime().resources().SetDeferReferences(true);
    h.NewScene();
    Stage(h);
    Prefab* prefab = Resources::Load<Prefab>("Prefabs/Backgrounds/Meadow");
    ASSERT_NE(prefab, nullptr);
    std::string error;
    GameObject* background = SceneLoader::Instantiate(*prefab, nullptr, &error);
    ASSERT_NE(background, nullptr) << error;
    auto* batch = background->GetComponent<StaticBatch>();
    ASSERT_NE(batch, nullptr);
    const Frame first = Draw(h);
    EXPECT_EQ(batch->mergedRenderers(), 0) << "nothing merged in the first frame";

    DeferredAssets& deferred = h.runtime().resources().deferred();
    // LoadNext returns false once nothing is left. The merge happens inside this loop, as the next
    // check passes without another step.
    while (deferred.LoadNext()) {
    }
    EXPECT_GT(batch->mergedRenderers(), 0);
    const Frame merged = Draw(h);
    EXPECT_LT(merged.draws * 4, first.draws);
    int largest = 0;
    const std::string where = LargestDifference(first.image, merged.image, &largest);
    // The first frame serves as the unmerged reference, so this also requires that it already
    // showed the whole picture.
    EXPECT_LE(largest, 2) << "at " << where;
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}
