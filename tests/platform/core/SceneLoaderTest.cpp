/*
 * Loads scenes, prefabs, data assets and texts from asset folders and checks both what is built
 * and how a bad file fails. The folders go into HarnessOptions in search order, so a temporary
 * folder placed first can add files to the fixtures. Spinner and SpinnerConfig are the component
 * and the data asset whose fields the files fill, and they have to be registered before a file
 * that names them is loaded. A scene or prefab that fails must name the file in its error and
 * leave no root object in the active scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// Data asset that a Spinner can refer to. A file chooses it by "type": "SpinnerConfig" and sets
// the fields listed in Reflect.
struct SpinnerConfig : ScriptableObject {
    float maxSpeed = 1;
    std::vector<int> steps;
    template <class V>
    void Reflect(V& v) {
        v.Field("maxSpeed", maxSpeed);
        v.Field("steps", steps);
    }
};

// Has a field for each kind of value the loader is tested on: number, text, colour, reference to
// another object and reference to an asset. A key that Reflect does not list is an error, as the
// case with "sped" shows.
struct Spinner : Behaviour {
    float speed = 1;
    std::string label;
    Color tint = Color::white();
    Ref<Transform> target;
    Ref<SpinnerConfig> config;
    // Left out of Reflect because it is an observation made by the test, not data from a file.
    bool targetSetAtAwake = false;
    template <class V>
    void Reflect(V& v) {
        v.Field("speed", speed);
        v.Field("label", label);
        v.Field("tint", tint);
        v.Field("target", target);
        v.Field("config", config);
    }
    // Awake is the earliest point at which a component could miss its reference, so the state is
    // noted here and checked after the load.
    void Awake() override { targetSetAtAwake = static_cast<bool>(target); }
};

void RegisterTestTypes() {
    TypeRegistry::AddComponent<Spinner>();
    TypeRegistry::AddAsset<SpinnerConfig>();
}

// Registers the test types as well, so a harness made from these options can load files that name
// them.
HarnessOptions WithFixtures() {
    RegisterTestTypes();
    HarnessOptions o;
    o.extraAssetRoots = {Harness::FixturesDir()};
    return o;
}

}  // namespace

TEST(SceneLoader, BuildsObjectsFieldsReferencesAndPrefabs) {
    Harness h(WithFixtures());
    Scene* scene = h.LoadScene("Scenes/Loader");
    ASSERT_NE(scene, nullptr) << h.lastError;
    // The checks below go by index, so they depend on the order of the root objects in the fixture
    // file.
    auto roots = scene->GetRootGameObjects();
    ASSERT_EQ(roots.size(), 3u);

    auto* spinner = roots[0]->GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->speed, 2.5f);
    EXPECT_EQ(spinner->label, "hi");
    EXPECT_EQ(spinner->tint, Color(1, 0.5f, 0, 1));
    ASSERT_TRUE(spinner->target);
    EXPECT_EQ(spinner->target->gameObject()->name(), "Arm");
    EXPECT_TRUE(spinner->targetSetAtAwake) << "references are set before anything awakes";

    GameObject* arm = spinner->target->gameObject();
    EXPECT_EQ(arm->layer(), 8);
    EXPECT_TRUE(Approximately(arm->transform()->position(), Vector3(1, 2, 3)));
    // The looser comparison leaves room for rounding in the rotation.
    EXPECT_TRUE(Approximately(arm->transform()->forward(), Vector3(1, 0, 0), 1e-5f));
    EXPECT_FALSE(arm->GetComponent<Spinner>()->enabled());

    GameObject* ball = roots[1];
    EXPECT_EQ(ball->name(), "Ball 1");
    ASSERT_TRUE(ball->GetComponent<Spinner>()->target);
    EXPECT_EQ(ball->GetComponent<Spinner>()->target->gameObject()->name(), "Shine");

    GameObject* hidden = roots[2];
    EXPECT_FALSE(hidden->activeInHierarchy());
    // The object is inactive, yet its components are built and their fields read like those of an
    // active one.
    auto* config = hidden->GetComponent<Spinner>()->config.get();
    ASSERT_NE(config, nullptr);
    EXPECT_FLOAT_EQ(config->maxSpeed, 9);
    EXPECT_EQ(config->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Resources::Load<SpinnerConfig>("Presets/Speedy"), config) << "assets are cached";
}

TEST(SceneLoader, PrefabsInstanceAtRunTime) {
    Harness h(WithFixtures());
    h.NewScene();
    auto* prefab = Resources::Load<Prefab>("Prefabs/Ball");
    ASSERT_NE(prefab, nullptr);
    GameObject* a = Instantiate(prefab);
    GameObject* b = Instantiate(prefab);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Checked on the second instance: its reference has to lead to its own child, not to the child
    // of the first instance.
    EXPECT_EQ(b->GetComponent<Spinner>()->target->gameObject()->transform()->parent(),
              b->transform());
}

// Each bad file gives one error that names the file and the offending member.
TEST(SceneLoader, BadFilesNameTheFileAndTheField) {
    // Pairs the whole text of a scene file with a part of the error it must cause.
    struct Case {
        const char* content;
        const char* expected;
    } cases[] = {
        {"{\"objects\": [", "Bad.json: not valid JSON"},
        {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Nope\"}]}]}",
         "object \"A\", component Nope: unknown component type \"Nope\""},
        {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Spinner\", \"sped\": "
         "1}]}]}",
         "component Spinner: unknown field \"sped\""},
        {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Spinner\", \"speed\": "
         "\"fast\"}]}]}",
         "field \"speed\": expected a number, found text"},
        {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Spinner\", \"target\": "
         "\"@A/Missing\"}]}]}",
         "field \"target\": no object at \"@A/Missing\""},
        {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Spinner\", \"config\": "
         "\"asset:Presets/Gone\"}]}]}",
         "field \"config\": missing asset \"Presets/Gone\""},
        {"{\"objects\": [{\"prefab\": \"Prefabs/Gone\"}]}",
         "field \"prefab\": missing prefab \"Prefabs/Gone\""},
        {"{\"objects\": [{\"name\": \"A\", \"colour\": 1}]}",
         "object \"A\": unknown field \"colour\""},
    };
    for (const Case& c : cases) {
        Engine::Testing::TempFolder root("brushling-loader-cases");
        root.Write("Scenes/Bad.json", c.content);
        HarnessOptions o = WithFixtures();
        // Goes in front of the fixtures, so Scenes/Bad is looked for in the temporary folder
        // first.
        o.extraAssetRoots.insert(o.extraAssetRoots.begin(), root.path());
        Harness h(o);
        EXPECT_EQ(h.LoadScene("Scenes/Bad"), nullptr) << c.content;
        EXPECT_EQ(h.log().Count(LogLevel::Error), 1) << c.content;
        EXPECT_NE(h.lastError.find(c.expected), std::string::npos) << h.lastError;
        EXPECT_NE(h.lastError.find("Bad.json"), std::string::npos) << h.lastError;
        EXPECT_TRUE(SceneManager::GetActiveScene()->GetRootGameObjects().empty())
            << "nothing half-built is left";
    }
}

TEST(SceneLoader, DataAssetWithABadValueNamesFileAndField) {
    Engine::Testing::TempFolder root("brushling-asset-case");
    root.Write("Presets/Broken.json", R"({"type": "SpinnerConfig", "maxSpeed": [1]})");
    RegisterTestTypes();
    HarnessOptions o;
    o.extraAssetRoots = {root.path()};
    Harness h(o);
    EXPECT_EQ(Resources::Load<SpinnerConfig>("Presets/Broken"), nullptr);
    // Must stop the test on failure, because the next check reads the first log line, which need
    // not exist if nothing was logged.
    ASSERT_EQ(h.log().Count(LogLevel::Error), 1);
    EXPECT_NE(h.log().lines()[0].text.find("Broken.json: field \"maxSpeed\": expected a number"),
              std::string::npos)
        << h.log().lines()[0].text;
    // Code may ask for an asset that is not there and gets null. The same gap in a scene field is
    // an error, as the case with Presets/Gone shows.
    EXPECT_EQ(Resources::Load<SpinnerConfig>("Presets/Missing"), nullptr);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 1) << "a missing asset is no error";
}

TEST(Resources, TextAssetsLoadByPathInNameOrderAndStayInsideTheAssetFolders) {
    Harness h(WithFixtures());
    auto* a = Resources::Load<TextAsset>("Texts/A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text, "{\"first\": true}");
    auto all = Resources::LoadAll<TextAsset>("Texts");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], a) << "cached, and A before B";
    EXPECT_EQ(all[1]->text, "second");
    // A path that climbs out with ".." and an absolute path both have to give null, whether or not
    // a file exists there.
    EXPECT_EQ(Resources::Load<TextAsset>("../fixtures/Texts/A"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("/etc/hostname"), nullptr);
}

namespace {

// A throwaway asset folder searched before the fixtures.
struct ScratchAssets {
    // Each test declares its ScratchAssets before the harness, so the harness is destroyed first
    // and the folder outlasts it.
    Engine::Testing::TempFolder root;
    explicit ScratchAssets(const std::string& name) : root(name) {}
    void Write(const std::string& file, const std::string& text) const { root.Write(file, text); }
    HarnessOptions Options() const {
        RegisterTestTypes();
        HarnessOptions o;
        // Three folders in search order: the files written by the test, the damaged fixtures, then
        // the ordinary ones.
        o.extraAssetRoots = {root.path(), Harness::FixturesDir() + "/Damaged",
                             Harness::FixturesDir()};
        return o;
    }
};

// `levels` objects, each the only child of the one before: L0 / L1 / ...
std::string NestedScene(int levels) {
    // The first loop opens the objects and the second closes them from the inside out. Two levels
    // give {"objects": [{"name": "L0", "children": [{"name": "L1"}]}]}. Each closing but the last
    // also ends a children list; the outermost object sits in the objects list, which the return
    // closes.
    std::string text = "{\"objects\": [";
    for (int i = 0; i < levels; ++i)
        text +=
            std::string(i ? ", \"children\": [" : "") + "{\"name\": \"L" + std::to_string(i) + "\"";
    for (int i = 0; i < levels; ++i)
        text += i + 1 < levels ? "}]" : "}";
    return text + "]}";
}

}  // namespace

// Instancing a prefab that is already being instanced further out would never end.
TEST(SceneLoader, APrefabThatIncludesItselfIsAnErrorNamingTheLoop) {
    ScratchAssets scratch("brushling-loader-loops");
    scratch.Write("Prefabs/LoopA.json",
                  R"({"name": "A", "children": [{"prefab": "Prefabs/LoopB"}]})");
    scratch.Write("Prefabs/LoopB.json",
                  R"({"name": "B", "children": [{"prefab": "Prefabs/LoopA"}]})");
    scratch.Write("Scenes/LoopAB.json",
                  R"({"objects": [{"name": "Top", "children": [{"prefab": "Prefabs/LoopA"}]}]})");
    // Each case sets either scene or prefab and leaves the other null. The chain in the message
    // starts at the prefab that repeats, so OnlySelfLoop, which merely leads to the loop, does not
    // appear in it. SelfLoop and OnlySelfLoop are not written above and come from the fixture
    // folders.
    const struct {
        const char* scene;   // loaded as a scene, or
        const char* prefab;  // instanced at run time
        const char* says;
    } cases[] = {
        {"Scenes/SelfLoop", nullptr,
         "\"Prefabs/SelfLoop\" includes itself (Prefabs/SelfLoop → Prefabs/SelfLoop)"},
        {nullptr, "Prefabs/SelfLoop",
         "\"Prefabs/SelfLoop\" includes itself (Prefabs/SelfLoop → Prefabs/SelfLoop)"},
        {nullptr, "Prefabs/OnlySelfLoop",
         "\"Prefabs/SelfLoop\" includes itself (Prefabs/SelfLoop → Prefabs/SelfLoop)"},
        {"Scenes/LoopAB", nullptr,
         "\"Prefabs/LoopA\" includes itself (Prefabs/LoopA → Prefabs/LoopB → Prefabs/LoopA)"},
        {nullptr, "Prefabs/LoopB",
         "\"Prefabs/LoopB\" includes itself (Prefabs/LoopB → Prefabs/LoopA → Prefabs/LoopB)"},
    };
    for (const auto& c : cases) {
        const std::string name = c.scene ? c.scene : c.prefab;
        Harness h(scratch.Options());
        std::string error;
        if (c.scene) {
            EXPECT_EQ(h.LoadScene(c.scene), nullptr) << name;
            error = h.lastError;
        } else {
            h.NewScene();
            auto* prefab = Resources::Load<Prefab>(c.prefab);
            // Loading a prefab with a loop succeeds; the loop is found when the prefab is
            // instanced.
            ASSERT_NE(prefab, nullptr) << name;
            // Called directly rather than through Instantiate(prefab), because this form hands
            // back the error text.
            EXPECT_EQ(SceneLoader::Instantiate(*prefab, nullptr, &error), nullptr) << name;
        }
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // Takes what follows the first slash, so Scenes/LoopAB gives LoopAB.json. The error has to
        // name the file where the work began, besides the chain of prefabs.
        EXPECT_NE(error.find(name.substr(name.find('/') + 1) + ".json"), std::string::npos)
            << error;
        EXPECT_TRUE(SceneManager::GetActiveScene()->GetRootGameObjects().empty()) << name;
    }
}

// The same prefab side by side, and inside another prefab, is no loop.
TEST(SceneLoader, APrefabUsedTwiceOrInsideAnotherIsNoLoop) {
    ScratchAssets scratch("brushling-loader-pairs");
    scratch.Write("Prefabs/Pair.json", R"({"name": "Pair", "children": [
        {"prefab": "Prefabs/Ball", "name": "Left"}, {"prefab": "Prefabs/Ball", "name": "Right"}]})");
    // Ball is instanced five times here, twice in each Pair and once as a root. None of these lies
    // inside another Ball, so the loop check must let them pass.
    scratch.Write("Scenes/Pairs.json", R"({"objects": [{"prefab": "Prefabs/Pair", "name": "P1"},
        {"prefab": "Prefabs/Pair", "name": "P2"}, {"prefab": "Prefabs/Ball"}]})");
    Harness h(scratch.Options());
    Scene* scene = h.LoadScene("Scenes/Pairs");
    ASSERT_NE(scene, nullptr) << h.lastError;
    auto roots = scene->GetRootGameObjects();
    ASSERT_EQ(roots.size(), 3u);
    // The third root is a bare Ball without Left and Right, so it is left out.
    for (GameObject* pair : {roots[0], roots[1]})
        for (const char* ball : {"Left/Shine", "Right/Shine"})
            EXPECT_NE(pair->transform()->Find(ball), nullptr) << pair->name() << " " << ball;
}

// Depth counts through children as through prefabs: a deep file is an error, not a stack overflow.
TEST(SceneLoader, ObjectsNestedTooDeeplyAreAnErrorAndModestNestingLoads) {
    ScratchAssets scratch("brushling-loader-depth");
    // The limit lies somewhere between the two depths; the test does not fix its exact value.
    scratch.Write("Scenes/Deep.json", NestedScene(2000));
    scratch.Write("Scenes/Fine.json", NestedScene(60));
    {
        // Lives in its own block so that it is gone before the next harness is built.
        Harness h(scratch.Options());
        EXPECT_EQ(h.LoadScene("Scenes/Deep"), nullptr);
        EXPECT_EQ(h.log().Count(LogLevel::Error), 1);
        EXPECT_NE(h.lastError.find("Deep.json"), std::string::npos) << h.lastError;
        EXPECT_NE(h.lastError.find("nest too deeply"), std::string::npos) << h.lastError;
        EXPECT_TRUE(SceneManager::GetActiveScene()->GetRootGameObjects().empty());
    }
    Harness h(scratch.Options());
    Scene* scene = h.LoadScene("Scenes/Fine");
    ASSERT_NE(scene, nullptr) << h.lastError;
    Transform* t = scene->GetRootGameObjects().at(0)->transform();
    // Goes down one child at a time, 59 steps from L0 to L59. A missing level ends the walk with
    // null, which the assertion then reports instead of a crash.
    for (int i = 1; i < 60 && t; ++i)
        t = t->Find("L" + std::to_string(i));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gameObject()->name(), "L59");
}
