// Deferred references: with the run's deferral on, an "asset:" field whose file exists holds a
// stand-in that loads on its first read or when LoadNext comes to it. A counting asset type
// shows when, and how often, each file is read.
#include "platform/core/DeferredAssets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// A ".slow" file: its text, or an error when it says "damaged".
struct SlowAsset : Object {
    std::string text;
    // Shared by the whole process, so Scratch sets it back to zero for each test or case.
    static inline int loads = 0;
};

}  // namespace

namespace Engine {
template <>
struct AssetTraits<SlowAsset> {
    static std::vector<std::string> Extensions() { return {".slow"}; }
    static std::unique_ptr<SlowAsset> Load(const std::string& assetPath, std::string* error,
                                           bool*) {
        const std::string file = Runtime::Current().resources().Locate(assetPath, Extensions());
        // Not found is reported by a null result with the error left unset, unlike a damaged file,
        // which fills it in.
        if (file.empty()) return nullptr;
        // Counted before the content is checked, so a failed read of a damaged file counts as a
        // load too.
        ++SlowAsset::loads;
        auto asset = std::make_unique<SlowAsset>();
        std::ifstream in(file);
        std::getline(in, asset->text);
        // The comma expression writes the error and then yields nullptr as the return value.
        if (asset->text == "damaged") return *error = file + ": damaged", nullptr;
        return asset;
    }
};
}  // namespace Engine

namespace {

// An asset that refers to another asset. Its item is named only once the holder itself has been
// read, which is how the tests reach nested references.
struct SlowHolder : ScriptableObject {
    Ref<SlowAsset> item;
    template <class V>
    void Reflect(V& v) {
        v.Field("item", item);
    }
};

struct SlowUser : Behaviour {
    Ref<SlowAsset> item;
    Ref<SlowAsset> again;  // the same asset named twice
    Ref<SlowHolder> holder;
    template <class V>
    void Reflect(V& v) {
        v.Field("item", item);
        v.Field("again", again);
        v.Field("holder", holder);
    }
};

// Sets up the types and files the tests share. Tests declare it before their Harness, so the
// folder is still there while the engine is being torn down. The types are registered here because
// the scene and holder files name them as text.
struct Scratch {
    Engine::Testing::TempFolder root{"brushling-deferred"};
    Scratch() {
        TypeRegistry::AddComponent<SlowUser>();
        TypeRegistry::AddAsset<SlowHolder>();
        SlowAsset::loads = 0;
        root.Write("Slow/Big.slow", "the whole of it\n");
        root.Write("Slow/Other.slow", "other\n");
        root.Write("Slow/Broken.slow", "damaged\n");
        root.Write("Holders/One.json", R"({"type": "SlowHolder", "item": "asset:Slow/Other"})");
    }
    HarnessOptions Options() const {
        HarnessOptions o;
        // Makes the temporary folder an asset root, so "Slow/Big" is found as Slow/Big.slow inside
        // it.
        o.extraAssetRoots = {root.path()};
        return o;
    }
    // A scene of one SlowUser whose fields name `item`, `again` and `holder` (null when empty).
    void WriteScene(const std::string& item, const std::string& again,
                    const std::string& holder) const {
        // Turns a path into a JSON value: "Slow/Big" becomes the quoted string "asset:Slow/Big",
        // and an empty path becomes a bare null without quotes.
        auto field = [](const std::string& path) {
            return path.empty() ? std::string("null") : "\"asset:" + path + "\"";
        };
        root.Write("Scenes/Slow.json",
                   R"({"objects": [{"name": "User", "components": [{"type": "SlowUser", "item": )" +
                       field(item) + ", \"again\": " + field(again) +
                       ", \"holder\": " + field(holder) + "}]}]}");
    }
};

// Loads the scene written by WriteScene and returns its one SlowUser, or null when the scene fails
// to load; the reason is then in h.lastError. WriteScene must have been called first.
SlowUser* LoadUser(Harness& h, bool defer) {
    // Has to come before the load, because references are either resolved or deferred while the
    // scene is being read.
    h.runtime().resources().SetDeferReferences(defer);
    Scene* scene = h.LoadScene("Scenes/Slow");
    if (!scene) return nullptr;
    return scene->GetRootGameObjects().at(0)->GetComponent<SlowUser>();
}

}  // namespace

TEST(DeferredAssets, ReferencedFilesLoadWhenTheFileIsReadOnlyWithoutDeferral) {
    const struct {
        bool defer;
        // Without deferral the scene load reads two .slow files: Big directly, and Other through
        // the holder. With deferral it reads neither.
        int loadsAfterSceneLoad;
    } cases[] = {{false, 2}, {true, 0}};
    for (const auto& c : cases) {
        Scratch scratch;
        scratch.WriteScene("Slow/Big", "", "Holders/One");
        Harness h(scratch.Options());
        SlowUser* user = LoadUser(h, c.defer);
        ASSERT_NE(user, nullptr) << h.lastError;
        EXPECT_EQ(SlowAsset::loads, c.loadsAfterSceneLoad) << "deferral " << c.defer;
        EXPECT_EQ(user->item.isDeferred(), c.defer);
        // Whichever way, a reader gets the whole asset, nested references included.
        ASSERT_TRUE(user->item);
        EXPECT_EQ(user->item->text, "the whole of it");
        ASSERT_TRUE(user->holder);
        ASSERT_TRUE(user->holder->item);
        EXPECT_EQ(user->holder->item->text, "other");
        // Two in both cases: the reads above triggered the deferred loads, and added none where
        // the files had come in with the scene.
        EXPECT_EQ(SlowAsset::loads, 2);
        EXPECT_EQ(user->item.get(), Resources::Load<SlowAsset>("Slow/Big")) << "one cached asset";
        EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
    }
}

TEST(DeferredAssets, LoadNextLoadsEachNamedAssetOnceInTheOrderNamed) {
    Scratch scratch;
    scratch.WriteScene("Slow/Big", "Slow/Big", "Holders/One");
    Harness h(scratch.Options());
    SlowUser* user = LoadUser(h, true);
    ASSERT_NE(user, nullptr) << h.lastError;
    DeferredAssets& deferred = h.runtime().resources().deferred();
    EXPECT_EQ(deferred.waiting(), 2u) << "two fields name Slow/Big: one stand-in";
    EXPECT_FALSE(deferred.isDone());
    EXPECT_FLOAT_EQ(deferred.progress(), 0.0f);

    // Slow/Big comes first because the scene names it before the holder.
    ASSERT_TRUE(deferred.LoadNext());
    EXPECT_EQ(SlowAsset::loads, 1);
    EXPECT_TRUE(user->again.isDeferred()) << "the Ref swaps its stand-in when read";
    EXPECT_EQ(user->again.get(), user->item.get());
    EXPECT_FALSE(user->again.isDeferred());

    ASSERT_TRUE(deferred.LoadNext()) << "the holder, whose item is named only now";
    // Still 1, since the holder is not a SlowAsset and its item has only been named, not read.
    EXPECT_EQ(SlowAsset::loads, 1);
    // The holder left the queue and its item, Slow/Other, joined it, so the count stays at 1.
    EXPECT_EQ(deferred.waiting(), 1u);
    ASSERT_TRUE(deferred.LoadNext());
    EXPECT_EQ(SlowAsset::loads, 2);
    // With nothing left, LoadNext returns false, which is what lets the other tests drain the
    // queue with a plain while loop.
    EXPECT_FALSE(deferred.LoadNext());
    EXPECT_TRUE(deferred.isDone());
    EXPECT_FLOAT_EQ(deferred.progress(), 1.0f);
    EXPECT_EQ(user->holder->item->text, "other");
    EXPECT_EQ(SlowAsset::loads, 2);
}

TEST(DeferredAssets, AnAssetLeftToItsReaderIsNeitherLoadedAfterFramesNorWaitedFor) {
    Scratch scratch;
    scratch.WriteScene("Slow/Big", "", "Holders/One");
    Harness h(scratch.Options());
    DeferredAssets& deferred = h.runtime().resources().deferred();
    // The argument works as a path prefix: "Slow/B" covers Slow/Big but not Slow/Other, which
    // LoadNext still loads below. It is set before the scene load, so it is in place when the
    // reference is met.
    deferred.LoadOnlyWhenRead("Slow/B");
    SlowUser* user = LoadUser(h, true);
    ASSERT_NE(user, nullptr) << h.lastError;
    EXPECT_EQ(deferred.waiting(), 1u) << "only the holder waits";

    // Takes two turns: the holder, then the Slow/Other it names.
    while (deferred.LoadNext()) {
    }
    EXPECT_TRUE(deferred.isDone());
    EXPECT_FLOAT_EQ(deferred.progress(), 1.0f);
    EXPECT_EQ(SlowAsset::loads, 1) << "the holder's item, not Slow/Big";
    EXPECT_TRUE(user->item.isDeferred());

    EXPECT_EQ(user->item->text, "the whole of it") << "its reader still gets it whole";
    EXPECT_EQ(SlowAsset::loads, 2);
}

TEST(DeferredAssets, AReadBeforeLoadNextLoadsAtOnceAndLeavesNothingWaiting) {
    Scratch scratch;
    scratch.WriteScene("Slow/Big", "", "");
    Harness h(scratch.Options());
    SlowUser* user = LoadUser(h, true);
    ASSERT_NE(user, nullptr) << h.lastError;
    // Copied while still deferred. The next line reads the original, and the copy must then give
    // the same asset without a second load.
    const Ref<SlowAsset> copy = user->item;
    ASSERT_TRUE(user->item);
    EXPECT_EQ(copy.get(), user->item.get()) << "a copy taken before the load shares it";
    EXPECT_TRUE(h.runtime().resources().deferred().isDone());
    EXPECT_FALSE(h.runtime().resources().deferred().LoadNext());
    EXPECT_EQ(SlowAsset::loads, 1);
}

TEST(DeferredAssets, ACopyOfAnObjectKeepsItsReferencesWaiting) {
    Scratch scratch;
    scratch.WriteScene("Slow/Big", "", "");
    Harness h(scratch.Options());
    SlowUser* user = LoadUser(h, true);
    ASSERT_NE(user, nullptr) << h.lastError;
    SlowUser* copy = Instantiate(user);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(SlowAsset::loads, 0) << "copying loads nothing";
    EXPECT_TRUE(copy->item.isDeferred());
    // Reading the copy's field does the one load; the original's field then finds the same asset,
    // so the count stays at 1.
    ASSERT_TRUE(copy->item);
    EXPECT_EQ(copy->item.get(), user->item.get());
    EXPECT_EQ(SlowAsset::loads, 1);
}

// A damaged file fails the scene when it is read with the scene; deferred, the scene is built and
// only the reference reads absent, with one error however often it is read.
TEST(DeferredAssets, ADamagedFileLogsOneErrorAndOnlyItsReferenceReadsAbsent) {
    const struct {
        // Read with the scene, the broken file makes LoadUser return null. Deferred, the scene
        // loads and the failure shows up later, when LoadNext reaches the file.
        bool defer;
        bool sceneLoads;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        Scratch scratch;
        scratch.WriteScene("Slow/Broken", "Slow/Big", "");
        Harness h(scratch.Options());
        SlowUser* user = LoadUser(h, c.defer);
        EXPECT_EQ(user != nullptr, c.sceneLoads) << "deferral " << c.defer;
        if (!user) {
            EXPECT_NE(h.lastError.find("missing asset \"Slow/Broken\""), std::string::npos)
                << h.lastError;
            continue;
        }
        // Draining the queue tries both files. The failure of Broken, named first, does not keep
        // Big from loading.
        while (h.runtime().resources().deferred().LoadNext()) {
        }
        EXPECT_FALSE(user->item);
        // Read twice on purpose: the second read must neither log another error nor open the file
        // again.
        EXPECT_FALSE(user->item);
        EXPECT_TRUE(user->again) << "the other asset loaded";
        // An ASSERT, so that the test stops here rather than index an empty log below.
        ASSERT_EQ(h.log().Count(LogLevel::Error), 1);
        EXPECT_NE(h.log().lines()[0].text.find("Broken.slow: damaged"), std::string::npos)
            << h.log().lines()[0].text;
        // One failed read of Broken and one good read of Big.
        EXPECT_EQ(SlowAsset::loads, 2) << "not tried again";
        h.Step(1.0f / 60);
        EXPECT_TRUE(user->IsAlive()) << "the scene goes on";
    }
}

// Deferral needs the file to exist; what has none (a missing asset, one the engine makes) is
// looked up at once as before.
TEST(DeferredAssets, AReferenceWithoutAFileIsResolvedAtOnce) {
    Scratch scratch;
    scratch.WriteScene("Slow/Gone", "", "");
    Harness h(scratch.Options());
    // Deferral is on, yet the load fails at once, because no file exists that could be read later.
    EXPECT_EQ(LoadUser(h, true), nullptr);
    EXPECT_NE(h.lastError.find("field \"item\": missing asset \"Slow/Gone\""), std::string::npos)
        << h.lastError;
    EXPECT_TRUE(h.runtime().resources().deferred().isDone());
}

// Queued work waits with the assets named before it, in the order it came, runs once, and the
// queue is done only after it ran.
TEST(DeferredAssets, QueuedWorkRunsInItsTurnOnceAndIsWaitedFor) {
    Scratch scratch;
    scratch.WriteScene("Slow/Big", "", "");
    Harness h(scratch.Options());
    SlowUser* user = LoadUser(h, true);
    ASSERT_NE(user, nullptr) << h.lastError;
    DeferredAssets& deferred = h.runtime().resources().deferred();
    std::vector<std::string> order;
    // The load count is put into the text when the work runs, not when it is queued, so "loads 1"
    // proves that Slow/Big was loaded by then.
    deferred.Queue([&] { order.push_back("first, loads " + std::to_string(SlowAsset::loads)); });
    deferred.Queue([&] { order.push_back("second"); });
    // One asset and two pieces of work; both kinds count alike in waiting() and progress().
    EXPECT_EQ(deferred.waiting(), 3u);
    EXPECT_FLOAT_EQ(deferred.progress(), 0.0f);

    ASSERT_TRUE(deferred.LoadNext());
    EXPECT_TRUE(order.empty()) << "the asset named before the work loads first";
    ASSERT_TRUE(deferred.LoadNext());
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], "first, loads 1");
    EXPECT_FALSE(deferred.isDone());
    // Two of the three entries are finished: the asset and the first piece of work.
    EXPECT_NEAR(deferred.progress(), 2.0f / 3.0f, 1e-6f);
    ASSERT_TRUE(deferred.LoadNext());
    EXPECT_FALSE(deferred.LoadNext());
    EXPECT_TRUE(deferred.isDone());
    EXPECT_EQ(order, (std::vector<std::string>{"first, loads 1", "second"}));
}
