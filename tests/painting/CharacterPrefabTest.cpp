/*
 * Writes a small character model and a prefab JSON to an asset folder, instantiates the prefab
 * through the scene loader and checks the components that result. The tests share one loading
 * helper and differ mainly in the JSON they pass to it. They cover components added to imported
 * nodes, references into the imported hierarchy, bones looked up by name, a failed load and nested
 * plain data.
 */
#include <gtest/gtest.h>

#include "../platform/anim/TinyCharacter.h"
#include "data/ElementType.h"
#include "painting/CharacterModel.h"
#include "painting/FocusCameraController.h"
#include "painting/PartMarkers.h"
#include "painting/SkinnedCharacterPart.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// References start at the prefab's root: in "@Tiny/Model/Model/Hips" the first Model is the child
// that holds the import and the second is a node inside it. Types are numbers, with 5 for Hair and
// 0 for Body. Hair is listed twice on purpose, with different points, to show which entry is used.
const char* const kPrefab = R"({
  "name": "Tiny",
  "components": [{"type": "CharacterModel", "Model": "@Tiny/Model", "Animator": "@Tiny/Model",
                  "PointsByType": [{"Type": 5, "point": "@Tiny/Model/Model/Hips/Spine/Point_Hair"},
                                   {"Type": 0, "point": "@Tiny/Model/Model/Hips"},
                                   {"Type": 5, "point": "@Tiny/Model/Model/Hips"}]}],
  "children": [{"gltf": "Characters/Tiny", "name": "Model",
                "nodes": {"Hair": {"components": [{"type": "ElementType", "Type": 5},
                                                   {"type": "UnSelectRender"},
                                                   {"type": "IgnoreAutoFocus"}]},
                          "Body": {"components": [{"type": "SkinnedCharacterPart",
                                                   "boneNames": ["Spine", "Hips"],
                                                   "rootBoneName": "Hips"}]}}}]
})";

// Owns the asset folder and the harness that reads from it. The order of the members matters: they
// are destroyed in reverse, so the harness goes away while the assets still exist.
struct Loaded {
    TinyCharacter assets;
    std::unique_ptr<Harness> h;
    explicit Loaded(const std::string& prefab) {
        assets.WriteGlb("Tiny");
        // The JSON always goes to the same path, whatever name the prefab inside it carries, so
        // Instance can load it by a fixed key.
        assets.WriteText("Characters/Tiny.json", prefab);
        HarnessOptions o;
        o.extraAssetRoots = {assets.root()};
        h = std::make_unique<Harness>(o);
        h->NewScene();
    }
    // Returns null both when the prefab does not load and when instantiating fails. In the first
    // case the error is left as it was, so an empty message points to the load.
    GameObject* Instance(std::string* error) {
        Prefab* prefab = Resources::Load<Prefab>("Characters/Tiny");
        return prefab ? SceneLoader::Instantiate(*prefab, nullptr, error) : nullptr;
    }
};

TEST(CharacterPrefab, NodesEntriesAddComponentsAndReferencesReachImportedNodes) {
    Loaded t(kPrefab);
    std::string error;
    GameObject* tiny = t.Instance(&error);
    ASSERT_NE(tiny, nullptr) << error;
    // Find starts below the root, so the path leaves out the "Tiny" that the references in the
    // JSON begin with.
    Transform* hair = tiny->transform()->Find("Model/Model/Hair");
    ASSERT_NE(hair, nullptr);
    auto* element = hair->GetComponent<Project::Core::ElementType>();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->Type, OverviewType::Hair);
    EXPECT_NE(hair->GetComponent<UnSelectRender>(), nullptr);
    EXPECT_NE(hair->GetComponent<IgnoreAutoFocus>(), nullptr);

    auto* model = tiny->GetComponent<CharacterModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Model.get(), tiny->transform()->Find("Model")->gameObject());
    EXPECT_EQ(model->Animator.get(), model->Model->GetComponent<Animator>());

    // The first entry of a kind wins; None is the character itself; a kind not listed is none.
    const struct {
        OverviewType type;
        Transform* expected;
    } points[] = {
        {OverviewType::Hair, tiny->transform()->Find("Model/Model/Hips/Spine/Point_Hair")},
        {OverviewType::Body, tiny->transform()->Find("Model/Model/Hips")},
        {OverviewType::None, tiny->transform()},
        {OverviewType::Skirt, nullptr},
    };
    for (const auto& p : points)
        EXPECT_EQ(model->GetPointByType(p.type), p.expected) << int(p.type);
}

TEST(CharacterPrefab, SkinnedCharacterPartRebindsBonesByName) {
    Loaded t(kPrefab);
    std::string error;
    GameObject* tiny = t.Instance(&error);
    ASSERT_NE(tiny, nullptr) << error;
    Transform* body = tiny->transform()->Find("Model/Model/Body");
    auto* part = body->GetComponent<SkinnedCharacterPart>();
    ASSERT_TRUE(part && part->skin());
    // Apply turns the bone names into transforms of this instance. The bones follow the order of
    // the name list, so index 0 is Spine even though Hips is its parent.
    part->Apply();
    ASSERT_EQ(part->skin()->bones.size(), 2u);
    EXPECT_EQ(part->skin()->bones[0].get(), tiny->transform()->Find("Model/Model/Hips/Spine"));
    EXPECT_EQ(part->skin()->rootBone.get(), tiny->transform()->Find("Model/Model/Hips"));
}

// The model has no node called Tail. The load must fail as a whole, and the message must give the
// full path of the JSON file as well as the node, so that whoever edits the prefab can find the
// entry.
TEST(CharacterPrefab, ANodesEntryNamingNoNodeIsAnErrorNamingFileAndNode) {
    Loaded t(R"({"name": "Tiny", "children": [{"gltf": "Characters/Tiny",
                 "nodes": {"Tail": {"components": [{"type": "UnSelectRender"}]}}}]})");
    std::string error;
    EXPECT_EQ(t.Instance(&error), nullptr);
    EXPECT_NE(error.find(t.assets.Path("Characters/Tiny.json")), std::string::npos) << error;
    EXPECT_NE(error.find("node \"Tail\""), std::string::npos) << error;
    // A failed instantiate must not leave a half-built object behind in the scene.
    EXPECT_TRUE(t.h->runtime().activeScene()->GetRootGameObjects().empty());
}

TEST(FocusCameraController, ReadsItsOverviewTable) {
    Loaded t(R"({"name": "Focus", "components": [{"type": "FocusCameraController",
        "defaultOverview": {"ModelRotation": [10, 0, 0]},
        "itemsOverview": [{"Type": 8, "Overview": {"RotationSpeed": 3, "CameraFieldOfView": 25}}]}]})");
    std::string error;
    GameObject* g = t.Instance(&error);
    ASSERT_NE(g, nullptr) << error;
    auto* focus = g->GetComponent<FocusCameraController>();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->defaultOverview.ModelRotation, Vector3(10, 0, 0));
    // The JSON gives only a rotation for the default overview, so the field of view keeps its
    // default of 60.
    EXPECT_EQ(focus->defaultOverview.CameraFieldOfView, 60);
    ASSERT_EQ(focus->itemsOverview.size(), 1u);
    // Type 8 in the JSON is Skirt.
    EXPECT_EQ(focus->itemsOverview[0].Type, OverviewType::Skirt);
    EXPECT_EQ(focus->itemsOverview[0].Overview.RotationSpeed, 3);
    EXPECT_EQ(focus->itemsOverview[0].Overview.CameraFieldOfView, 25);
    focus->SetOverviewByType(OverviewType::Skirt);  // data only: nothing to observe, no crash
}

}  // namespace
