/*
 * Drives the music controller frame by frame and measures its fades in the mixed output. The clips
 * hold one constant value, so the RMS of the last block divided by that value is the gain in
 * force. The expected figures rest on a peak of 0.7 and fades of about sixty frames.
 */
#include <gtest/gtest.h>

#include "../platform/audio/AudioTestSupport.h"

#include <memory>

#include "audio/MusicController.h"
#include "platform/audio/AudioOutput.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Project::Core::MusicController;

namespace {

class MusicControllerTest : public ::testing::Test {
protected:
    MusicControllerTest() { h.NewScene(); }

    // The controller wakes when its object activates, after the fields are set as a scene would.
    MusicController* Make(std::vector<Ref<AudioClip>> clips) {
        GameObject* object = h.Create("Music");
        object->SetActive(false);
        source = object->AddComponent<AudioSource>();
        auto* music = object->AddComponent<MusicController>();
        music->menuClips = std::move(clips);
        object->SetActive(true);
        return music;
    }
    // Volume heard in the last frame, for a clip of constant `value`.
    float Heard(float value) const { return Rms(AudioOutput::Get().lastBlock()) / value; }

    Testing::Harness h;
    // Set by Make and owned by the object it creates; null until then.
    AudioSource* source = nullptr;
};

TEST_F(MusicControllerTest, OneClipRepeatsFadingInAndOverItsLastSecond) {
    auto clip = ConstantClip(0.5f, 3);
    Make({clip.get()});
    h.Steps(30);
    EXPECT_NEAR(Heard(0.5f), 0.35f, 0.02f);  // halfway up the fade-in
    h.Steps(45);
    EXPECT_NEAR(Heard(0.5f), 0.7f, 1e-3f);

    // Step to the fade-out, 2 s into the clip, and follow it down and back up.
    ASSERT_TRUE(h.StepUntil([&] { return source->time() >= 2.0f; }, 200));
    EXPECT_NEAR(Heard(0.5f), 0.7f, 0.02f);
    h.Steps(30);
    EXPECT_NEAR(Heard(0.5f), 0.35f, 0.03f);
    float quietest = 1;
    bool restarted = false;
    // About thirty frames of the fade-out remain, so forty leave room for the restart. A clip
    // position below 0.1 s while playing marks the new pass, and the lowest level on the way shows
    // that the gain really came near zero.
    for (int i = 0; i < 40 && !restarted; ++i) {
        h.Step();
        quietest = std::min(quietest, Heard(0.5f));
        restarted = source->isPlaying() && source->time() < 0.1f;
    }
    EXPECT_TRUE(restarted);
    EXPECT_LT(quietest, 0.02f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip.get(), clip.get());
    h.Steps(60);
    EXPECT_NEAR(Heard(0.5f), 0.7f, 1e-3f);
}

TEST_F(MusicControllerTest, NewPlaylistCutsInFromWhereTheFadeStands) {
    auto menu = ConstantClip(0.5f, 10);
    auto character = ConstantClip(0.25f, 10);
    MusicController* music = Make({menu.get()});
    h.Steps(30);
    const float reached = source->volume;
    EXPECT_NEAR(reached, 0.35f, 0.02f);

    std::vector<Ref<AudioClip>> playlist = {character.get()};
    music->PlayClips(playlist);
    playlist.clear();  // the controller keeps its own copy
    h.Steps(30);
    EXPECT_EQ(source->clip.get(), menu.get());
    // The fade-out starts from the level reached, not from the peak: 0.35 has halved to about
    // 0.175 after thirty frames, with the old clip still playing.
    EXPECT_NEAR(Heard(0.5f), reached / 2, 0.02f);
    ASSERT_TRUE(h.StepUntil([&] { return source->clip.get() == character.get(); }, 40));
    EXPECT_LT(Heard(0.25f), 0.03f);
    h.Steps(60);
    EXPECT_NEAR(Heard(0.25f), music->maxVolume, 1e-3f);
    ASSERT_EQ(music->currentClips.size(), 1u);
}

TEST_F(MusicControllerTest, EmptyPlaylistFadesOutAndStops) {
    auto clip = ConstantClip(0.5f, 10);
    MusicController* music = Make({clip.get()});
    h.Steps(90);
    music->PlayClips({});
    // A full fade-out takes about sixty frames; the two extra let the source stop after it.
    h.Steps(62);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Heard(0.5f), 0.0f);
    // The long further wait shows that an empty playlist does not start the source again.
    h.Steps(120);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
