/*
 * Tests the self-creating service base, its variant with timed updates, and the type mark that can
 * exempt a service from removal when the scene changes. The first part drives Instance() through
 * small counting services: creation under the shared holder, look-up in the scene, quit,
 * destruction and the level check. The last part advances time in fixed steps and compares the
 * frames and times at which Ticker was called.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "SceneQueries.h"
#include "app/AppSingletonAttribute.h"
#include "app/MonoSingleton.h"
#include "app/MonoSingletonWithUpdate.h"
#include "platform/core/Time.h"
#include "platform/testing/Harness.h"

using namespace Project::Core;
using AppTests::InPersistentScene;
using AppTests::ObjectsNamed;
using Engine::GameObject;
using Engine::Testing::Harness;

namespace {

// Counts the hooks it receives.
template <class Self>
class Counted : public MonoSingleton<Self> {
public:
    int created = 0, released = 0, quit = 0;

protected:
    void OnCreate() override { ++created; }
    void OnReleaseResource() override { ++released; }
    void OnQuit() override { ++quit; }
};

// Pool and Cache differ only in type, which is enough to give each its own instance.
class Pool : public Counted<Pool> {};
class Cache : public Counted<Cache> {};
class Kept : public Counted<Kept> {
public:
    using Marks = std::tuple<AppSingletonAttribute>;
};
// Handles creation itself, as the app state does.
class SelfMade : public Counted<SelfMade> {
protected:
    // Leaves out the base's Awake, and with it the OnCreate call and the recording of the level.
    void Awake() override {}
};

// An unrelated mark, placed on both sides of the real one below so that the search has to go past
// the first entry.
struct Other {};
struct Several {
    using Marks = std::tuple<Other, AppSingletonAttribute, Other>;
};

TEST(MonoSingleton, CreatesOneObjectPerTypeUnderOneSharedHolder) {
    Harness h;
    h.NewScene("A", 0);
    EXPECT_FALSE(Pool::IsAlive());

    Pool* pool = Pool::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(Pool::Instance(), pool);
    EXPECT_TRUE(Pool::IsAlive());
    EXPECT_EQ(pool->created, 1);
    ASSERT_EQ(ObjectsNamed("Pool").size(), 1u);
    GameObject* holder = pool->transform()->parent()->gameObject();
    EXPECT_EQ(holder->name(), "None");
    EXPECT_TRUE(InPersistentScene(holder));
    EXPECT_EQ(Pool::GetBaseObject(), holder);

    Cache* cache = Cache::Instance();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->transform()->parent()->gameObject(), holder);
    EXPECT_EQ(ObjectsNamed("None").size(), 1u);
}

TEST(MonoSingleton, FindsAComponentOnAnActiveSceneObjectOnly) {
    Harness h;
    h.NewScene("A", 0);
    GameObject* hidden = h.Create("Hidden");
    hidden->SetActive(false);
    // On an inactive object this component is passed over, so the access below creates a second
    // Cache on an object of its own.
    hidden->AddComponent<Cache>();
    Pool* placed = h.Create("Placed")->AddComponent<Pool>();

    EXPECT_EQ(Pool::Instance(), placed);
    // Checked before Cache is asked for, because creating that one makes the holder.
    EXPECT_TRUE(ObjectsNamed("None").empty());

    Cache* cache = Cache::Instance();
    EXPECT_EQ(cache->gameObject()->name(), "Cache");
}

TEST(MonoSingleton, AfterQuitADestroyedServiceIsNotReplaced) {
    Harness h;
    h.NewScene("A", 0);
    Pool* pool = Pool::Instance();
    h.Quit();
    EXPECT_EQ(pool->quit, 1);
    EXPECT_EQ(Pool::Instance(), pool);  // still stored

    Engine::Object::DestroyImmediate(pool->gameObject());
    EXPECT_FALSE(Pool::IsAlive());
    // Quit stops only the replacement: the stored instance was still returned above, but once it
    // is destroyed the answer is null, so callers that run during shutdown must expect that.
    EXPECT_EQ(Pool::Instance(), nullptr);
    EXPECT_TRUE(ObjectsNamed("Pool").empty());
}

TEST(MonoSingleton, DestroyClearsTheInstanceAndTheNextAccessReplacesIt) {
    Harness h;
    h.NewScene("A", 0);
    Pool* first = Pool::Instance();
    Engine::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(first->released, 1);  // its memory lasts until the frame ends
    EXPECT_FALSE(Pool::IsAlive());
    Pool* second = Pool::Instance();
    ASSERT_NE(second, nullptr);
    // The destroyed object no longer counts, so the one found belongs to the replacement.
    EXPECT_EQ(ObjectsNamed("Pool").size(), 1u);
}

// Only an instance that the base created for a marked type escapes the level check.
TEST(MonoSingleton, LevelCheckRemovesServicesOfAnotherScene) {
    struct Case {
        const char* name;
        bool marked;
        bool createdByBase;
        bool removed;
    };
    const Case cases[] = {
        {"unmarked, created", false, true, true},
        {"unmarked, placed in the scene", false, false, true},
        {"marked, created", true, true, false},
        {"marked, placed in the scene", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.NewScene("A", 0);
        Engine::Behaviour* service = nullptr;
        if (c.marked)
            service = c.createdByBase ? Kept::Instance() : h.Create("Placed")->AddComponent<Kept>();
        else
            service = c.createdByBase ? Pool::Instance() : h.Create("Placed")->AddComponent<Pool>();
        // The Ref turns false once its object is destroyed, so it can be tested after the removal,
        // when the raw service pointer may no longer be used.
        Engine::Ref<GameObject> object(service->gameObject());
        // These steps in the first scene show that the check leaves the service alone while the
        // level stays the same.
        h.Steps(3);
        ASSERT_TRUE(object);

        // Level 1 now stands against the 0 of scene A, and a single step is enough for the check
        // to act.
        h.NewScene("B", 1);
        h.Step();
        EXPECT_EQ(!object, c.removed);
        // A few more steps show that the outcome is settled and a survivor is not removed later.
        h.Steps(3);
        EXPECT_EQ(!object, c.removed);
        // The holder outlives the service that it was made for. A placed service never needed one,
        // so there is nothing to count in that case.
        if (c.createdByBase) {
            EXPECT_EQ(ObjectsNamed("None").size(), 1u);
        }
    }
}

TEST(MonoSingleton, MarkedServiceSurvivesSceneChanges) {
    Harness h;
    h.NewScene("A", 0);
    Kept* kept = Kept::Instance();
    EXPECT_TRUE(InPersistentScene(kept->gameObject()));
    EXPECT_EQ(kept->transform()->parent()->gameObject()->name(), "None");
}

TEST(MonoSingleton, ServiceHandlingCreationItselfGetsNoOnCreateNorLevel) {
    Harness h;
    // The level must differ from 0 here, or the unset record would match the scene and the service
    // would stay.
    h.NewScene("Third", 3);
    SelfMade* service = SelfMade::Instance();
    EXPECT_EQ(service->created, 0);
    // The recorded level kept its initial 0, so the level check removes it at once.
    Engine::Ref<GameObject> object(service->gameObject());
    h.Step();
    EXPECT_FALSE(object);
}

TEST(TypeMarks, FindsACarriedMarkAmongOthersAndNoneElsewhere) {
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_TRUE((FindMark<AppSingletonAttribute, Several>()));
    EXPECT_TRUE((FindMark<AppSingletonAttribute, Kept>()));
    // Pool has no Marks at all, and neither has Other; for such types the search answers false
    // instead of failing to compile.
    EXPECT_FALSE((FindMark<AppSingletonAttribute, Pool>()));
    EXPECT_FALSE((FindMark<AppSingletonAttribute, Other>()));
}

// Records the frames and times of its calls.
class Ticker : public MonoSingletonWithUpdate<Ticker> {
public:
    // A period of 0 means an OnUpdate in every frame.
    explicit Ticker(float updateTime = 0) : MonoSingletonWithUpdate(updateTime) {}
    std::vector<int> updateFrames;
    std::vector<float> scheduleTimes;

protected:
    void OnUpdate() override { updateFrames.push_back(Engine::Time::frameCount()); }
    void OnScheduleUpdate() override { scheduleTimes.push_back(CurrentTime()); }
};

// A quarter is exact in binary, so the summed times carry no rounding error and can be compared
// for equality.
constexpr double kDt = 0.25;

TEST(MonoSingletonWithUpdate, OnUpdateRunsFirstFrameThenEveryPeriod) {
    struct Case {
        float updateTime;
        int frames;
        std::vector<int> expected;
    };
    // Frame n falls at n * 0.25. With period 0.3 the first call comes at 0.25 and the next is due
    // at 0.55, so it waits for frame 3 at 0.75. The period then counts from that actual call: 0.75
    // + 0.3 = 1.05 gives frame 5. Counting from the due time would give 0.85 and frame 4.
    const Case cases[] = {
        {0, 5, {1, 2, 3, 4, 5}},
        {1, 12, {1, 5, 9}},    // 0.25, 1.25, 2.25
        {0.3f, 6, {1, 3, 5}},  // a period between frames waits for the next one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.updateTime);
        Harness h;
        h.NewScene("A", 0);
        Ticker* ticker = h.Create("Ticker")->AddComponent<Ticker>(c.updateTime);
        h.Steps(c.frames, kDt);
        EXPECT_EQ(ticker->updateFrames, c.expected);
    }
}

TEST(MonoSingletonWithUpdate, ScheduleUpdateOnceRepeatedAndReplaced) {
    Harness h;
    h.NewScene("A", 0);
    Ticker* ticker = h.Create("Ticker")->AddComponent<Ticker>();
    h.Step(kDt);

    // The clock stands at 0.25, so the call is due at 2.25. The 20 steps run on to 5.25, long
    // enough to show that it does not repeat.
    ticker->ScheduleUpdate(2, false);
    h.Steps(20, kDt);
    EXPECT_EQ(ticker->scheduleTimes, (std::vector<float>{2.25f}));

    ticker->scheduleTimes.clear();
    ticker->ScheduleUpdate(2, true);  // at 5.25
    // The last step lands exactly on the third due time, which shows that a call runs when its
    // time is reached, not only once it has passed.
    h.Steps(24, kDt);                 // to 11.25
    EXPECT_EQ(ticker->scheduleTimes, (std::vector<float>{7.25f, 9.25f, 11.25f}));

    ticker->scheduleTimes.clear();
    // Made at 11.25 while the repeating schedule would next be due at 13.25. It takes that
    // schedule's place: one call at 12.25, then none up to 16.25.
    ticker->ScheduleUpdate(1, false);
    h.Steps(20, kDt);
    EXPECT_EQ(ticker->scheduleTimes, (std::vector<float>{12.25f}));
}

}  // namespace
