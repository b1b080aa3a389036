// The window loop draws only when something changed: frames are counted on the device while a
// scripted clock stands in for the window's waiting, so nothing here sleeps or reads real time.
#include "platform/device/WindowLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Tween.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// Time passes only by the loop's waits; each wait is kept for the test to read.
class ScriptedClock final : public LoopClock {
public:
    struct Wait {
        double seconds;
        bool untilEvent;
    };
    double Now() override { return now; }
    // Time moves by the whole wait, even one that an event could end: no event arrives during it,
    // so an idle wait acts as a timeout that runs out.
    void Wait(double seconds, bool untilEvent) override {
        waits.push_back({seconds, untilEvent});
        now += seconds;
    }
    double now = 100;
    // The method Wait hides the type of the same name inside the class, so the type has to be
    // named with struct.
    std::vector<struct Wait> waits;
};

// Does nothing itself; it is the component that tweens and routines are started on.
class Mover : public Behaviour {};

// Writes its object's pose every frame as a framing camera does, the same pose each time save
// for float noise.
class Holder : public Behaviour {
public:
    int frames = 0;

protected:
    // Counts frames of logic, drawn or not. The position alternates between 1e-7 and 0, a
    // difference the loop must not take for a change worth drawing.
    void LateUpdate() override {
        const float noise = (++frames % 2) ? 1e-7f : 0.0f;
        transform()->SetPosition({noise, 0, 0});
        transform()->SetLocalRotation(Quaternion::Euler({0, 10, 0}));
    }
};

// The members are public because the change functions in the table below reach them through a
// WindowLoopTest reference, which protected access would not allow from a derived test.
class WindowLoopTest : public ::testing::Test {
public:
    WindowLoopTest() : h(Options()), loop(h.runtime(), clock) {
        h.runtime().SetDrawOnDemand(true);
        h.NewScene();
        GameObject* eye = h.Create("Camera");
        eye->transform()->SetPosition({0, 0, -5});
        eye->AddComponent<Camera>()->backgroundColor = Color::black();
        cube = h.Create("Cube");
        auto* r = cube->AddComponent<MeshRenderer>();
        r->mesh = mesh.get();
        r->sharedMaterial = &material;
        mover = cube->AddComponent<Mover>();
        cube->AddComponent<UI::Image>();  // a target for animated interface colours
    }

    // Static because it is called while the first member is being built. Graphics must be on,
    // since the tests count frames on the graphics device.
    static HarnessOptions Options() {
        HarnessOptions o;
        o.graphics = true;
        o.width = o.height = 32;
        return o;
    }

    // A running total for the device, so a test notes it first and compares the difference.
    long Drawn() const { return Graphics::device()->framesDrawn(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            loop.Step();
    }
    // Runs until the loop waits for events, as a still window does.
    void Settle() {
        // A still scene keeps the full rate for some frames before it goes idle, so several steps
        // may be needed. The limit turns a loop that never idles into a failure instead of a hang.
        for (int i = 0; i < 100; ++i) {
            loop.Step();
            if (clock.waits.back().untilEvent) break;
        }
        // A fatal failure here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(clock.waits.back().untilEvent) << "the still scene never went idle";
    }

    // The order of these members matters: the loop is built from the harness's runtime and the
    // clock, so both have to be declared before it.
    Harness h;
    ScriptedClock clock;
    WindowLoop loop;
    std::unique_ptr<Mesh> mesh = Mesh::Create(Mesh::Primitive::Cube);
    Material material{"Unlit"};
    GameObject* cube = nullptr;
    Mover* mover = nullptr;
};

}  // namespace

TEST_F(WindowLoopTest, AStillSceneDrawsOnceAndThenWaitsForEvents) {
    // Rewrites the cube's pose each frame, so the test also shows that writing a pose is not
    // enough to cause a draw.
    Holder* holder = cube->AddComponent<Holder>();
    loop.Step();
    EXPECT_EQ(Drawn(), 1) << "the first frame is drawn";
    Settle();
    const long settled = Drawn();
    EXPECT_EQ(settled, 1);
    // Drops the full-rate waits from before the scene settled, leaving only those of the 50 steps
    // to be checked.
    clock.waits.clear();
    Steps(50);
    EXPECT_EQ(Drawn(), settled) << "nothing changed, nothing drawn";
    EXPECT_GT(holder->frames, 50) << "its logic still ran";
    for (const auto& wait : clock.waits) {
        EXPECT_TRUE(wait.untilEvent);
        // The wait for events still has a time limit, which is what lets the logic run while
        // nothing is drawn.
        EXPECT_DOUBLE_EQ(wait.seconds, WindowLoop::kIdleTick);
    }
}

TEST_F(WindowLoopTest, WhatChangesTheSceneWakesIt) {
    struct Case {
        std::string name;
        std::function<void(WindowLoopTest&)> change;
    };
    const std::vector<Case> cases = {
        {"a touch",
         [](WindowLoopTest& t) {
             // Nothing in this scene handles touches; the input alone has to cause a frame.
             t.h.TouchDown(1, {5, 5});
         }},
        {"a moved transform",
         [](WindowLoopTest& t) {
             t.cube->transform()->SetPosition({0.5f, 0, 0});
         }},
        {"a material colour", [](WindowLoopTest& t) { t.material.SetColorMain(Color::red()); }},
        {"a renderer turned off",
         [](WindowLoopTest& t) { t.cube->GetComponent<MeshRenderer>()->SetEnabled(false); }},
        {"an object deactivated", [](WindowLoopTest& t) { t.cube->SetActive(false); }},
        {"a clip's interface colour",
         [](WindowLoopTest& t) {
             (*AnimationClip::FindProperty("Graphic.color.a"))(*t.cube, 0.5f);
         }},
        {"a tween",
         [](WindowLoopTest& t) {
             Tween::Scale(*t.mover, *t.cube->transform(), Vector3(2, 2, 2), 0.5f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowLoopTest& t = *this;
        Settle();
        // Taken once the loop is idle again, so each case is measured on its own even though the
        // cube's position and colour carry over from earlier ones.
        const long before = Drawn();
        c.change(t);
        loop.Step();
        EXPECT_EQ(Drawn(), before + 1);
        EXPECT_FALSE(clock.waits.back().untilEvent) << "full rate after a change";
        // Put the scene back for the next case.
        cube->SetActive(true);
        // Applied after each case, whether or not that case changed it.
        cube->GetComponent<MeshRenderer>()->SetEnabled(true);
        h.TouchUp(1);
        // The half-second tween needs about 30 frames of 16.7 ms, so 40 steps let it finish before
        // the next case settles.
        Steps(40);
    }
}

TEST_F(WindowLoopTest, ATweenDrawsEveryFrameUntilItLands) {
    Settle();
    const long before = Drawn();
    Tween::Scale(*mover, *cube->transform(), Vector3(2, 2, 2), 0.5f);
    int frames = 0;
    // Sixty frames are about one second, twice the tween's length, so a tween that never lands
    // ends the loop and fails below. The count includes the step that reaches the target.
    for (; frames < 60 && cube->transform()->localScale() != Vector3(2, 2, 2); ++frames)
        loop.Step();
    EXPECT_EQ(cube->transform()->localScale(), Vector3(2, 2, 2));
    // About 30 frames are expected; far fewer would mean that the loop slept through part of the
    // tween.
    EXPECT_GT(frames, 20);
    EXPECT_EQ(Drawn() - before, frames) << "every frame of the tween is drawn";
    Settle();
    const long landed = Drawn();
    Steps(20);
    EXPECT_EQ(Drawn(), landed);
}

TEST_F(WindowLoopTest, ARoutineWaitingForTimeWakesTheLoopOnTime) {
    // If the last wait was 0.1 s and ended at 100.1, the frame ran at 100.0, and the routine's
    // second is counted from there.
    Settle();
    // The routine's clock is the game's, read at the last frame, before the loop's wait.
    const double start = clock.now - clock.waits.back().seconds;
    // The transform is passed as a parameter, not captured. A coroutine keeps its parameters in
    // its own frame, while captures would belong to the lambda object, which is gone after this
    // statement, long before the routine resumes.
    mover->StartCoroutine([](Transform* t) -> Routine {
        co_await Seconds{1.0f};
        t->SetPosition({1, 0, 0});
    }(cube->transform()));
    Settle();  // its first part is drawn; then the loop waits for events or the timer
    const long before = Drawn();
    // Until the cube moves, each wait must be an idle one: a pending timer may shorten the sleep
    // but not bring back the full rate.
    while (cube->transform()->position().x != 1 && clock.now - start < 2) {
        loop.Step();
        if (cube->transform()->position().x != 1) EXPECT_TRUE(clock.waits.back().untilEvent);
    }
    EXPECT_EQ(cube->transform()->position().x, 1);
    EXPECT_GE(clock.now - start, 1.0);
    // One frame period late is allowed, and 1e-9 covers rounding in the summed waits. Sleeping a
    // whole idle tick past the timer would break this limit.
    EXPECT_LE(clock.now - start, 1.0 + WindowLoop::kFramePeriod + 1e-9) << "woken on time";
    EXPECT_EQ(Drawn(), before + 1) << "only the frame that moved the cube is drawn";
}

TEST_F(WindowLoopTest, ASoundKeepsTheFullRateWithoutDrawingUntilItEnds) {
    Settle();
    const long before = Drawn();
    // Half a second of sound: it is mixed frame by frame, so the loop must not sleep 0.1 s.
    std::unique_ptr<AudioClip> clip = AudioClip::Create("Tone", 24000, 1, 48000);
    AudioSource* source = h.Create("Speaker")->AddComponent<AudioSource>();
    source->PlayOneShot(clip.get());
    // Makes the wait list start with the first step of the sound.
    clock.waits.clear();
    const double start = clock.now;
    // The two-second limit ends the test if the sound never stops.
    while (source->IsSounding() && clock.now - start < 2)
        loop.Step();
    EXPECT_FALSE(source->IsSounding());
    // The last wait is left out because the sound has ended by then and the loop may idle again.
    // Writing i + 1 on the left also keeps an empty list from wrapping below zero.
    for (size_t i = 0; i + 1 < clock.waits.size(); ++i)
        EXPECT_FALSE(clock.waits[i].untilEvent) << "slept through the sound at wait " << i;
    EXPECT_LE(Drawn() - before, 2) << "sound alone draws nothing (the new object may)";
    Settle();
}

TEST_F(WindowLoopTest, AHiddenWindowDrawsNothingUntilShown) {
    Settle();
    const long before = Drawn();
    // Hidden first, so that the touch, the move and the tween all happen while nothing may be
    // drawn.
    h.runtime().SetHidden(true);
    h.TouchDown(1, {5, 5});
    cube->transform()->SetPosition({0.3f, 0, 0});
    Tween::Scale(*mover, *cube->transform(), Vector3(2, 2, 2), 0.5f);
    Steps(20);
    EXPECT_EQ(Drawn(), before);
    // Looks at the newest 20 waits, those of the hidden steps; older ones belong to the visible
    // window.
    for (size_t i = clock.waits.size() - 20; i < clock.waits.size(); ++i)
        EXPECT_TRUE(clock.waits[i].untilEvent) << "a hidden window only ticks slowly";
    h.runtime().SetHidden(false);
    loop.Step();
    // The changes made while hidden come to one frame, not one for each change.
    EXPECT_EQ(Drawn(), before + 1);
}

// Drawing on demand is not switched on here, so steps driven by the harness draw even when nothing
// changes, which tests that count or read frames can rely on.
TEST(HeadlessStepping, DrawsEveryFrameOfAStillScene) {
    HarnessOptions o;
    o.graphics = true;
    o.width = o.height = 16;
    Harness h(o);
    h.NewScene();
    h.Create("Camera")->AddComponent<Camera>();
    const long before = Graphics::device()->framesDrawn();
    h.Steps(12);
    EXPECT_EQ(Graphics::device()->framesDrawn(), before + 12);
}

// Assets that a window's scene refers to load after its first frame, in the time each frame
// leaves. Each load of a ".stamp" file notes how many frames had been drawn by then and takes
// 6 ms of the scripted clock.
namespace {

// The loader is a static function with no way to receive a clock, so it finds the current scene's
// clock here. When this is null, loading takes no scripted time.
ScriptedClock* stampClock = nullptr;

struct StampAsset : Object {
    // Stays -1 until the loader fills it in, so it cannot be mistaken for a load before the first
    // frame, which may record 0.
    long framesDrawnBefore = -1;
    // Shared by all scenes in the process; StampScene sets it back to 0.
    static inline int loads = 0;
};

}  // namespace

namespace Engine {
// A specialization has to stand in the template's namespace and come before the first use that
// would instantiate it, so it sits between the asset type and the component that refers to it.
template <>
struct AssetTraits<StampAsset> {
    static std::vector<std::string> Extensions() { return {".stamp"}; }
    static std::unique_ptr<StampAsset> Load(const std::string& assetPath, std::string*, bool*) {
        // A file that is not found returns before the count and the clock change. The contents are
        // never read, so empty files serve as assets.
        if (Runtime::Current().resources().Locate(assetPath, Extensions()).empty()) return nullptr;
        ++StampAsset::loads;
        // Stands for the time a real load takes; the loop sees it when it next asks the clock how
        // much of the frame is left.
        if (stampClock) stampClock->now += 0.006;
        auto asset = std::make_unique<StampAsset>();
        asset->framesDrawnBefore = Graphics::device()->framesDrawn();
        return asset;
    }
};
}  // namespace Engine

namespace {

// Refers to the assets under test. With readInStart it uses the first one before anything is
// drawn; otherwise it leaves them to the loop.
struct StampUser : Behaviour {
    std::vector<Ref<StampAsset>> stamps;
    bool readInStart = false;
    long seenInStart = -1;
    template <class V>
    void Reflect(V& v) {
        // These names have to match the keys in the scene text that StampScene writes.
        v.Field("stamps", stamps);
        v.Field("readInStart", readInStart);
    }

protected:
    void Start() override {
        // Testing the reference makes a deferred asset load on the spot. The flag is checked
        // first, so in the other variant the reference stays untouched.
        if (readInStart && stamps.at(0)) seenInStart = stamps[0]->framesDrawnBefore;
    }
};

// Writes a scene with the given number of stamp files and opens it under a window loop. Members
// are destroyed in reverse order, so the loop goes before the harness and clock it uses, and the
// folder goes last.
struct StampScene {
    Engine::Testing::TempFolder root{"brushling-window-loading"};
    ScriptedClock clock;
    std::unique_ptr<Harness> h;
    std::unique_ptr<WindowLoop> loop;
    StampUser* user = nullptr;

    StampScene(int count, bool readInStart) {
        // Has to precede the load, because the scene file names this component by its type.
        TypeRegistry::AddComponent<StampUser>();
        StampAsset::loads = 0;
        std::string list;
        for (int i = 0; i < count; ++i) {
            root.Write("Stamps/S" + std::to_string(i) + ".stamp", "");
            // For two stamps the list reads "asset:Stamps/S0", "asset:Stamps/S1", with no comma
            // before the first.
            list += std::string(i ? ", " : "") + "\"asset:Stamps/S" + std::to_string(i) + "\"";
        }
        root.Write("Scenes/Stamps.json",
                   R"({"objects": [{"name": "Eye", "transform": {"position": [0, 0, -5]},
                       "components": [{"type": "Camera"}]},
                      {"name": "User", "components": [{"type": "StampUser", "stamps": [)" +
                       list + "], \"readInStart\": " + (readInStart ? "true" : "false") + "}]}]}");
        HarnessOptions o;
        o.graphics = true;
        o.width = o.height = 16;
        o.extraAssetRoots = {root.path()};
        h = std::make_unique<Harness>(o);
        h->runtime().SetDrawOnDemand(true);
        // Set before the scene loads, because its references are met while the file is being read.
        h->runtime().resources().SetDeferReferences(true);
        stampClock = &clock;
        if (Scene* scene = h->LoadScene("Scenes/Stamps"))
            user = scene->GetRootGameObjects().at(1)->GetComponent<StampUser>();
        loop = std::make_unique<WindowLoop>(h->runtime(), clock);
    }
    // The clock is a member of this scene, so the global pointer must not outlive it.
    ~StampScene() { stampClock = nullptr; }
};

}  // namespace

TEST(WindowLoopLoading, TheFirstFrameIsDrawnBeforeReferencedAssetsLoadUnlessStartNeedsOne) {
    // Left alone, the asset loads after one drawn frame. When Start reads it, the load comes
    // before that frame, so no frames have been drawn.
    const struct {
        bool readInStart;
        long firstLoadAfterFrames;
    } cases[] = {{false, 1}, {true, 0}};
    for (const auto& c : cases) {
        StampScene s(1, c.readInStart);
        ASSERT_NE(s.user, nullptr) << s.h->lastError;
        const long before = Graphics::device()->framesDrawn();
        EXPECT_EQ(StampAsset::loads, 0) << "nothing loads with the scene's file";
        s.loop->Step();
        EXPECT_EQ(Graphics::device()->framesDrawn(), before + 1);
        ASSERT_EQ(StampAsset::loads, 1) << "start in Start " << c.readInStart;
        ASSERT_TRUE(s.user->stamps[0]);
        // Subtracts the earlier total, so frames drawn before the loop's first step do not count.
        EXPECT_EQ(s.user->stamps[0]->framesDrawnBefore - before, c.firstLoadAfterFrames)
            << "read in Start " << c.readInStart;
        if (c.readInStart) EXPECT_EQ(s.user->seenInStart, before) << "Start got the asset";
    }
}

TEST(WindowLoopLoading, EachFrameLoadsWhatItsTimeLeavesAndTheLoopStaysAwakeUntilAllHaveLoaded) {
    // More than the loop's lingering frames take to load: the loading itself keeps it awake.
    constexpr int kCount = 2 * (WindowLoop::kLingerFrames + 5);
    // The count is twice the lingering frames plus ten. At two loads a frame, loading lasts five
    // frames longer than lingering alone would keep the loop awake.
    StampScene s(kCount, false);
    ASSERT_NE(s.user, nullptr) << s.h->lastError;
    const DeferredAssets& deferred = s.h->runtime().resources().deferred();
    // 6 ms a load against half of a 16.7 ms frame: two a frame.
    for (int frame = 1; frame <= kCount / 2; ++frame) {
        s.loop->Step();
        // After the first load 6 ms of about 8.3 are used, so a second one starts; at 12 ms the
        // share is spent and the rest wait for the next frame.
        EXPECT_EQ(deferred.waiting(), size_t(kCount - 2 * frame)) << "frame " << frame;
        if (!deferred.isDone())
            EXPECT_FALSE(s.clock.waits.back().untilEvent) << "loading keeps the frame rate";
    }
    EXPECT_EQ(StampAsset::loads, kCount);
    // Using the references must find the loaded assets; the count is checked again afterwards to
    // show that none loaded twice.
    for (const Ref<StampAsset>& stamp : s.user->stamps)
        EXPECT_TRUE(stamp);
    EXPECT_EQ(StampAsset::loads, kCount);
    // The loop may linger at the full rate after the last load, so idling is given up to 100
    // steps.
    for (int i = 0; i < 100 && !s.clock.waits.back().untilEvent; ++i)
        s.loop->Step();
    EXPECT_TRUE(s.clock.waits.back().untilEvent) << "the loaded scene goes idle";
}
