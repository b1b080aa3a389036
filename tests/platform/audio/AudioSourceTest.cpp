/*
 * Plays clips of constant value through one source and compares the RMS of the last output block
 * with the value times the expected gain. The fixture makes a fresh harness, scene and source for
 * each of its tests; time moves on when the harness steps, by 1/60 s unless a step is given. The
 * last two tests need no source: they cover the parsing of mixer descriptions and the output
 * without a device.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/testing/Harness.h"

using namespace Engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        h.NewScene();
        source = h.Create("Player")->AddComponent<AudioSource>();
    }
    float Level() const { return Rms(AudioOutput::Get().lastBlock()); }

    Testing::Harness h;
    // Belongs to the object created in the harness's scene; the fixture does not delete it.
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysAtItsVolumeAndStopsAtTheEnd) {
    auto clip = ConstantClip(0.4f, 0.5f, 22050);
    source->clip = clip.get();
    source->volume = 0.5f;
    source->Play();
    h.Steps(15);
    EXPECT_TRUE(source->isPlaying());
    // 15 steps are 0.25 s, and the level is 0.4 × 0.5 = 0.2.
    EXPECT_NEAR(source->time(), 0.25f, 0.002f);
    EXPECT_NEAR(Level(), 0.2f, 1e-4f);
    // The clip ends after 30 steps. The 31st makes the last block lie wholly past the end, so its
    // level is exactly zero.
    h.Steps(16);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Level(), 0.0f);
}

TEST_F(AudioSourceTest, LoopsWhenAsked) {
    auto clip = ConstantClip(0.3f, 0.25f);
    source->clip = clip.get();
    source->loop = true;
    source->Play();
    h.Steps(40);
    EXPECT_TRUE(source->isPlaying());
    // 40 steps are 0.667 s: two full loops of 0.25 s and 0.167 s of the third.
    EXPECT_NEAR(source->time(), std::fmod(40 / 60.0f, 0.25f), 0.002f);
    EXPECT_NEAR(Level(), 0.3f, 1e-4f);
}

TEST_F(AudioSourceTest, OneShotsOverlapWhatPlays) {
    auto music = ConstantClip(0.2f, 5);
    auto blip = ConstantClip(0.1f, 0.2f);
    source->clip = music.get();
    source->Play();
    h.Step();
    source->PlayOneShot(blip.get(), 0.5f);
    source->PlayOneShot(blip.get());
    h.Step();
    // The music adds 0.2, the first blip 0.1 × 0.5 = 0.05 and the second, at full volume, 0.1.
    EXPECT_NEAR(Level(), 0.2f + 0.05f + 0.1f, 1e-4f);
    // With the step above, 13 steps or 0.217 s have passed, so the 0.2 s blips are over and the
    // music is alone again.
    h.Steps(12);
    EXPECT_NEAR(Level(), 0.2f, 1e-4f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, MixerGroupsScaleByTheirDecibels) {
    AudioMixer* mixer = Resources::Load<AudioMixer>("Sounds/MainMixer");
    ASSERT_NE(mixer, nullptr);
    auto clip = ConstantClip(0.5f, 5);
    source->clip = clip.get();
    source->outputAudioMixerGroup = mixer->FindGroup("Music");
    source->Play();
    struct Case {
        float musicDb, masterDb, gain;
    };
    // The gain is 10^(dB / 20), and the decibels of a group and its parent add up: -20 and -6.0206
    // make about -26.02, a gain of 0.05.
    for (const Case& c : {Case{0, 0, 1}, Case{-6.0206f, 0, 0.5f}, Case{-20, -6.0206f, 0.05f},
                          Case{-80, 0, 1e-4f}}) {
        // Music is set through its exposed parameter and Master directly on the group, so both
        // ways are covered.
        ASSERT_TRUE(mixer->SetFloat("MusicVolume", c.musicDb));
        mixer->FindGroup("Master")->volumeDb = c.masterDb;
        h.Steps(2);  // the first block ramps from the old level
        EXPECT_NEAR(Level(), 0.5f * c.gain, 1e-5f) << c.musicDb;
        float read = 0;
        EXPECT_TRUE(mixer->GetFloat("MusicVolume", read));
        EXPECT_EQ(read, c.musicDb);
    }
    EXPECT_FALSE(mixer->SetFloat("Loudness", 0));
    EXPECT_TRUE(h.log().Contains("no exposed parameter \"Loudness\""));
}

TEST(AudioMixer, RejectsMalformedDescriptions) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"groups\": []}", "\"groups\" must be a non-empty list"},
        {"{\"groups\": [{\"name\": \"A\", \"parent\": \"B\"}]}", "no parent group \"B\""},
        {"{\"groups\": [{\"name\": \"A\", \"parent\": \"A\"}]}", "is its own ancestor"},
        {"{\"groups\": [{\"name\": \"A\"}], \"exposedParameters\": [{\"name\": \"V\", "
         "\"group\": \"Z\"}]}",
         "no group \"Z\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AudioMixer::FromJson(c.json, &error), nullptr) << c.json;
        // The expected text may be any part of the message.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(AudioOutput, HeadlessRunsHaveTheNullOutputOnTheFrameClock) {
    Testing::Harness h;
    AudioOutput& out = AudioOutput::Get();
    EXPECT_FALSE(out.hasDevice());
    out.SetCapture(true);
    h.Steps(3, 1.0 / 64);
    // 750 frames in 1/64 s is 48000 a second. The step is chosen so that the frames come out
    // whole, with no remainder to round.
    EXPECT_EQ(out.TakeCapture().size(), 3u * 750 * AudioOutput::kChannels);
}

}  // namespace
