/*
 * Tests the start-up routine that puts the app's long-lived services on one persistent object. The
 * routine is registered as an after-scene-load hook and runs when a test calls
 * NotifySceneLoaded(), which leaves room to reach services before it. One test covers the normal
 * start, where the services sit on the routine's object. The other has a scene component ask for
 * two of them first, and those earlier instances must then be the ones that get loaded.
 */
#include "app/startup/DontDestroyPreloader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/startup/AppData.h"
#include "data/PrefsData.h"
#include "data/PresetsData.h"
#include "photos/ScreenshotsController.h"
#include "platform/core/Scene.h"
#include "platform/device/RemoteSettings.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Project::App::AppData;
using Project::App::DontDestroyPreloader;
using Project::App::ScreenshotsController;
using Project::Core::PrefsData;
using Project::Core::PresetsData;

namespace {

// Every live component of type T, in any scene.
template <class T>
std::vector<T*> AllOf() {
    std::vector<T*> out;
    // The cast also matches types derived from T, so a subclass instance would count as a
    // duplicate.
    for (Behaviour* b : Runtime::Current().BehavioursInOrder())
        if (T* t = dynamic_cast<T*>(b)) out.push_back(t);
    return out;
}

template <class T>
void ExpectOneOn(GameObject* holder) {
    const std::vector<T*> all = AllOf<T>();
    // A failure here returns from this helper alone, which keeps all[0] from being read on an
    // empty list; the calling test carries on.
    ASSERT_EQ(all.size(), 1u) << BareTypeName<T>();
    EXPECT_EQ(all[0]->gameObject(), holder) << BareTypeName<T>();
    EXPECT_EQ(T::Instance(), all[0]) << BareTypeName<T>();
}

// Reaches the services while the scene is being made, before the start-up routine runs.
struct EarlyReader : Behaviour {
    // Runs inside AddComponent, as the object is active, so the test can check the log right after
    // adding it.
    void Awake() override {
        PresetsData::Instance();
        ScreenshotsController::Instance();
    }
};

// A run with a small set of presets (the shipped ones need the generated content).
Engine::Testing::HarnessOptions WithPresets() {
    Engine::Testing::HarnessOptions o;
    o.extraAssetRoots = {Engine::Testing::Harness::FixturesDir() + "/Presets/Loading"};
    o.afterSceneLoad = {&DontDestroyPreloader::Load};
    return o;
}

}  // namespace

TEST(DontDestroyPreloader, LoadsOneOfEachServiceOnItsOwnObjectInOrder) {
    Engine::Testing::Harness h(WithPresets());
    RemoteSettings::SetAddress("");
    h.NewScene("Main", 0);
    h.runtime().NotifySceneLoaded();

    GameObject* holder = GameObject::Find("DontDestroyPreloader");
    ASSERT_NE(holder, nullptr);
    // Both this and the missing parent matter: the holder is a root object of the persistent
    // scene, apart from the "None" holder.
    EXPECT_EQ(holder->scene(), h.runtime().persistentSceneIfAny());
    EXPECT_EQ(holder->transform()->parent(), nullptr);
    ExpectOneOn<PresetsData>(holder);
    ExpectOneOn<PrefsData>(holder);
    ExpectOneOn<ScreenshotsController>(holder);

    // Presets first: the settings took their defaults from them.
    EXPECT_FALSE(PresetsData::Instance()->Models().empty());
    // An ASSERT, because the pointer is dereferenced just below.
    ASSERT_NE(PresetsData::Instance()->DefaultSettings(), nullptr);
    EXPECT_EQ(PrefsData::Instance()->Settings().Volume,
              PresetsData::Instance()->DefaultSettings()->Volume);
    EXPECT_FALSE(h.log().Contains("defaultSettings NULLLLLLLL"));
    // No photos yet: the store is done loading before the routine returns.
    EXPECT_FLOAT_EQ(ScreenshotsController::Instance()->LoadingProgress(), 1);
    // The routine adds the components to its holder itself. Had Instance() been asked first, a
    // service would have made its own object and logged this line.
    EXPECT_FALSE(h.log().Contains("DontDestroyMonoSingleton AddComponent"));

    // AppData is not on the preloader's object: it is a MonoSingleton-style service with its own
    // object under "None", and the routine only has to bring it to life.
    ASSERT_TRUE(AppData::IsAlive());
    AppData* appData = AppData::Instance();
    EXPECT_TRUE(appData->enabled());
    EXPECT_EQ(appData->gameObject()->name(), "AppData");
    EXPECT_EQ(appData->transform()->parent()->gameObject()->name(), "None");

    // Once per run.
    h.runtime().NotifySceneLoaded();
    EXPECT_EQ(AllOf<PresetsData>().size(), 1u);
}

TEST(DontDestroyPreloader, LoadsTheServicesThatTheSceneReachedFirst) {
    Engine::Testing::Harness h(WithPresets());
    RemoteSettings::SetAddress("");
    h.NewScene("Main", 0);
    // Comes before NotifySceneLoaded(), so both services already have objects of their own when
    // the routine runs.
    h.Create("early")->AddComponent<EarlyReader>();
    // The text stops at the opening bracket, which leaves the qualified type name out of the
    // comparison.
    for (const char* name : {"PresetsData", "ScreenshotsController"})
        EXPECT_TRUE(h.log().Contains(std::string("DontDestroyMonoSingleton AddComponent ") + name +
                                     " _instance = " + name + " ("))
            << name;
    h.runtime().NotifySceneLoaded();

    GameObject* holder = GameObject::Find("DontDestroyPreloader");
    ASSERT_NE(holder, nullptr);
    // The early instance remains the one that callers receive, although the holder now carries a
    // PresetsData too.
    PresetsData* early = PresetsData::Instance();
    EXPECT_EQ(early->gameObject()->name(), "PresetsData");
    EXPECT_FALSE(early->Models().empty());
    // The holder's own component stays empty, because loading goes to the registered instance.
    // Code that took it from the holder would find no models.
    EXPECT_TRUE(holder->GetComponent<PresetsData>()->Models().empty());

    ScreenshotsController* earlyStore = ScreenshotsController::Instance();
    EXPECT_EQ(earlyStore->gameObject()->name(), "ScreenshotsController");
    EXPECT_FLOAT_EQ(earlyStore->LoadingProgress(), 1);
    // Progress 0 shows that loading never ran on this one; a store that has loaded reports 1 even
    // without photos.
    EXPECT_FLOAT_EQ(holder->GetComponent<ScreenshotsController>()->LoadingProgress(), 0);
    // Nothing asked for PrefsData early, so its instance is the one on the holder, as in a normal
    // start.
    EXPECT_EQ(PrefsData::Instance()->gameObject(), holder);
}
