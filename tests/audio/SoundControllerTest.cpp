/*
 * Checks the path from a volume setting to the level heard: percent to a value from 0 to 1, value
 * to decibels on a mixer parameter, decibels to the RMS of the last block. Constant clips make
 * that RMS equal to the clip value times the gains on its way. Sound buttons are covered too:
 * their plays add up in the mix.
 */
#include <gtest/gtest.h>

#include "../platform/audio/AudioTestSupport.h"

#include <cmath>
#include <memory>

#include "audio/MusicController.h"
#include "audio/SoundButton.h"
#include "audio/SoundController.h"
#include "data/PrefsData.h"
#include "platform/audio/AudioOutput.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using namespace Project::Core;

namespace {

class SoundControllerTest : public ::testing::Test {
protected:
    SoundControllerTest() {
        h.NewScene();
        PrefsData::Instance()->Settings().Volume = 100;
        PrefsData::Instance()->Settings().MusicVolume = 100;
    }
    SoundController* Sounds() {
        auto* sounds = h.Create("Sounds")->AddComponent<SoundController>();
        h.Step();  // Start
        return sounds;
    }
    float Level() const { return Rms(AudioOutput::Get().lastBlock()); }

    Testing::Harness h;
};

TEST_F(SoundControllerTest, StoredVolumesSetTheMixerAtStart) {
    struct Case {
        int volume, musicVolume;
        float soundDb, musicDb;
    };
    // Half volume is 20 * log10(0.5) = -6.02 dB and a tenth is -20 dB; 0 uses the floor of -80 dB.
    // The two volumes differ in each case, so mixing up their parameters would fail.
    for (const Case& c :
         {Case{0, 100, -80, 0}, Case{100, 50, 0, -6.0206f}, Case{10, 0, -20, -80}}) {
        Testing::Harness run;
        run.NewScene();
        PrefsData::Instance()->Settings().Volume = c.volume;
        PrefsData::Instance()->Settings().MusicVolume = c.musicVolume;
        auto* sounds = run.Create("Sounds")->AddComponent<SoundController>();
        run.Step();
        ASSERT_TRUE(sounds->mixer);
        float sound = 1, music = 1;
        ASSERT_TRUE(sounds->mixer->GetFloat("SoundVolume", sound));
        ASSERT_TRUE(sounds->mixer->GetFloat("MusicVolume", music));
        EXPECT_NEAR(sound, c.soundDb, 1e-3f) << c.volume;
        EXPECT_NEAR(music, c.musicDb, 1e-3f) << c.musicVolume;
        EXPECT_FLOAT_EQ(sounds->Volume(), c.volume / 100.0f);
    }
}

// The settings' value changes what is heard by exactly the mapped gain, on the music and the
// effects alike.
TEST_F(SoundControllerTest, DecibelMappingChangesTheMeasuredLevel) {
    SoundController* sounds = Sounds();
    auto tune = ConstantClip(0.5f, 30);
    GameObject* musicObject = h.Create("Music");
    musicObject->SetActive(false);
    auto* music = musicObject->AddComponent<MusicController>();  // adds its routed source
    music->menuClips = {tune.get()};
    musicObject->SetActive(true);
    h.Steps(70);
    const float full = Level();
    EXPECT_NEAR(full, 0.5f * music->maxVolume, 1e-3f);

    struct Case {
        float value, db;
    };
    // The mute comes before the return to 1, so the last case also shows that the level recovers
    // in full from the floor.
    for (const Case& c : {Case{0.5f, -6.0206f}, Case{0.1f, -20}, Case{0, -80}, Case{1, 0}}) {
        sounds->SetMusicVolume(c.value);
        h.Steps(2);
        EXPECT_NEAR(SoundController::VolumeToDecibels(c.value), c.db, 1e-3f);
        // Dividing by the level at 0 dB cancels the clip value and the controller's own volume,
        // leaving the mixer gain: a value of 0.1 gives -20 dB and a ratio of 0.1.
        EXPECT_NEAR(Level() / full, std::pow(10.0f, c.db / 20), 1e-4f) << c.value;
    }

    // The level is that of the whole mix, so the music must be silent before an effect is
    // measured.
    musicObject->SetActive(false);
    auto blip = ConstantClip(0.2f, 1);
    for (const Case& c : {Case{1, 0}, Case{0.5f, -6.0206f}}) {
        sounds->SetVolume(c.value);
        sounds->PlayClip(blip.get());
        h.Steps(2);
        EXPECT_NEAR(Level(), 0.2f * std::pow(10.0f, c.db / 20), 1e-4f) << c.value;
        // Lets the one-second clip end, or it would add to the next case's reading.
        h.Steps(60);
    }
}

TEST_F(SoundControllerTest, SoundButtonPlaysOneOfItsClipsOverOthers) {
    Sounds();
    auto a = ConstantClip(0.1f, 1), b = ConstantClip(0.2f, 1);
    auto* button = h.Create("Button")->AddComponent<SoundButton>();
    button->clips = {a.get(), b.get()};
    button->OnClick();
    h.Step();
    const float one = Level();
    EXPECT_TRUE(std::abs(one - 0.1f) < 1e-4f || std::abs(one - 0.2f) < 1e-4f) << one;
    button->Play();
    h.Step();
    // The second play adds at least 0.1, so the margin of 0.05 holds whichever clips were picked.
    EXPECT_GT(Level(), one + 0.05f);

    button->clips.clear();
    button->Play();
    EXPECT_TRUE(h.log().Contains("no clips to play"));
}

}  // namespace
