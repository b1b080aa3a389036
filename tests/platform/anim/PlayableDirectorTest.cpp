/*
 * Plays a short timeline in a scene stepped by hand and checks what its activation, animation and
 * audio tracks have done at each moment. WinScene writes the timeline and its clip below an asset
 * root, builds the objects their paths name and collects sounds through the director's audio hook.
 * Steps are quarter seconds, which binary floating point holds exactly, so the times add up
 * without drift.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/PlayableDirector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

// A win sequence: confetti from 0.5 s to 1.5 s, sparkles for the first second, the hero
// hopping from 0.5 s, and a fanfare at 1 s.
constexpr const char* kWin = R"({"type": "TimelineAsset",
  "activation": [{"path": "Confetti", "intervals": [[0.5, 1.5]]},
                 {"path": "Stage/Sparkles", "intervals": [[0, 1]]}],
  "animation": [{"path": "Stage/Hero", "clip": "asset:Anim/Hop", "start": 0.5}],
  "audio": [{"start": 1, "clip": "Sounds/Fanfare"}]})";

struct WinScene {
    Engine::Testing::TempFolder files;
    std::unique_ptr<Harness> h;
    GameObject *confetti, *sparkles, *hero;
    PlayableDirector* director;
    std::vector<std::string> sounds;

    WinScene() {
        files.Write("Timelines/Win.json", kWin);
        // Height rises in a straight line from 0 to 1 within a second. As the timeline starts the
        // clip at 0.5 s, the hero's y is time - 0.5, such as 0.25 at 0.75 s.
        files.Write("Anim/Hop.anim.json",
                    R"({"curves": [{"path": "", "property": "localPosition.y",
                        "curve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}}]})");
        HarnessOptions options;
        options.extraAssetRoots = {files.path()};
        h = std::make_unique<Harness>(options);
        h->NewScene();
        confetti = h->Create("Confetti");
        // Off from the start, so that being on at 0.5 s is the track's doing.
        confetti->SetActive(false);
        GameObject* stage = h->Create("Stage");
        sparkles = h->Create("Sparkles");
        sparkles->transform()->SetParent(stage->transform(), false);
        hero = h->Create("Hero");
        hero->transform()->SetParent(stage->transform(), false);
        // The director's object has no children: paths such as Stage/Hero are found from the top
        // of the scene, not below it.
        director = h->Create("CutScene")->AddComponent<PlayableDirector>();
        director->playableAsset = Resources::Load<TimelineAsset>("Timelines/Win");
        director->audioHook = [this](const std::string& clip) { sounds.push_back(clip); };
    }
};

TEST(PlayableDirector, PlaysActivationAnimationAndAudioTracksOverTime) {
    WinScene s;
    ASSERT_TRUE(s.director->playableAsset);
    // Confetti's interval ends at 1.5 s, and so does the one-second hop that starts at 0.5 s.
    EXPECT_DOUBLE_EQ(s.director->duration(), 1.5);
    int stops = 0;
    // Adds one only when the event hands over this very director, so the count checks the argument
    // too.
    s.director->stopped += [&](PlayableDirector* d) { stops += d == s.director; };

    s.director->Play();
    EXPECT_EQ(s.director->state(), PlayState::Playing);
    EXPECT_TRUE(s.sparkles->activeSelf()) << "time 0 applies at once";
    EXPECT_FALSE(s.confetti->activeSelf());

    struct Moment {
        double time;
        bool confetti, sparkles;
        float heroY;
        size_t sounds;
    } moments[] = {
        {0.25, false, true, 0, 0},   {0.5, true, true, 0, 0},       {0.75, true, true, 0.25f, 0},
        {1.0, true, false, 0.5f, 1}, {1.25, true, false, 0.75f, 1},
    };
    // An interval includes its start but not its end: confetti is on at 0.5 and sparkles is off at
    // 1.0.
    for (const Moment& m : moments) {
        s.h->Step(0.25);
        EXPECT_DOUBLE_EQ(s.director->time(), m.time);
        EXPECT_EQ(s.confetti->activeSelf(), m.confetti) << m.time;
        EXPECT_EQ(s.sparkles->activeSelf(), m.sparkles) << m.time;
        EXPECT_FLOAT_EQ(s.hero->transform()->localPosition().y, m.heroY) << m.time;
        EXPECT_EQ(s.sounds.size(), m.sounds) << m.time;
    }
    s.h->Step(0.25);  // reaches the end
    EXPECT_EQ(s.director->state(), PlayState::Paused);
    EXPECT_DOUBLE_EQ(s.director->time(), 0);
    EXPECT_FALSE(s.confetti->activeSelf()) << "its interval ends with the timeline";
    EXPECT_FLOAT_EQ(s.hero->transform()->localPosition().y, 1) << "the clip holds its end";
    EXPECT_EQ(stops, 1);
    s.h->Steps(4, 0.25);
    EXPECT_EQ(s.sounds, (std::vector<std::string>{"Sounds/Fanfare"})) << "once per play";
    EXPECT_EQ(stops, 1);
}

TEST(PlayableDirector, StopPauseAndReplay) {
    WinScene s;
    int stops = 0;
    s.director->stopped += [&](PlayableDirector*) { ++stops; };
    s.director->Stop();
    EXPECT_EQ(stops, 0) << "stopping a director that is not playing";

    s.director->Play();
    s.h->Steps(5, 0.25);
    s.director->Pause();
    s.h->Steps(4, 0.25);
    EXPECT_DOUBLE_EQ(s.director->time(), 1.25) << "paused time stands";
    s.director->Stop();
    // The state reads Paused after a pause as well as after a stop, so it is the event that tells
    // them apart.
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(s.director->state(), PlayState::Paused);

    // Without a hook of its own the director falls back on the default one.
    s.director->audioHook = nullptr;
    std::vector<std::string> heard;
    PlayableDirector::SetDefaultAudioHook([&](const std::string& c) { heard.push_back(c); });
    s.director->wrapMode = DirectorWrapMode::Loop;
    s.director->Play();
    s.h->Steps(8, 0.25);  // 2 s: past the fanfare twice
    // The default hook does not belong to one director and refers to the local list, so it has to
    // be removed before that list goes out of scope.
    PlayableDirector::SetDefaultAudioHook(nullptr);
    EXPECT_EQ(s.director->state(), PlayState::Playing);
    // Eight steps make 2 s; less the 1.5 s of one round, that leaves 0.5.
    EXPECT_DOUBLE_EQ(s.director->time(), 0.5);
    EXPECT_EQ(heard.size(), 1u) << "the second loop has not reached 1 s yet";
    // Still just the fanfare of the first play, which passed 1 s before pausing at 1.25.
    EXPECT_EQ(s.sounds.size(), 1u);
}

TEST(PlayableDirector, PlayingWithoutATimelineWarns) {
    Harness h;
    h.NewScene();
    auto* director = h.Create("CutScene")->AddComponent<PlayableDirector>();
    director->Play();
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_TRUE(h.log().Contains("PlayableDirector on \"CutScene\" has no timeline to play"));
}

}  // namespace
