/*
 * Stores volume settings, launches the main scene over them and checks both the decibels on the
 * mixer groups and the captured samples. Capture is on before the scene loads and runs to the end,
 * so a burst at the wrong level in an early frame would show up in the peak.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/startup/DontDestroyPreloader.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Resources.h"
#include "platform/storage/ObscuredPrefs.h"
#include "platform/testing/Harness.h"

using namespace Engine;

namespace {

// Maps 100 to 0 dB, 35 to about -9.1 dB and 25 to about -12 dB. Zero has no logarithm, so it is
// replaced by 0.0001, which gives a floor of -80 dB.
float Decibels(int percent) {
    return 20.0f * std::log10(percent > 0 ? percent / 100.0f : 0.0001f);
}

// A launch whose data folder holds the parent's settings hears them from its first frame on.
TEST(MainSceneVolumes, StoredVolumesReachTheMixerBeforeTheFirstSound) {
    struct Case {
        int volume, musicVolume;
    };
    for (const Case& c : {Case{25, 0}, Case{100, 35}}) {
        Testing::HarnessOptions asTheApp;
        asTheApp.afterSceneLoad = {&Project::App::DontDestroyPreloader::Load};
        Testing::Harness h(asTheApp);
        // The settings must be in the store before the scene loads, since the case plays a launch
        // that finds them there.
        ObscuredPrefs::SetString("Settings",
                                 "{\"Volume\": " + std::to_string(c.volume) +
                                     ", \"MusicVolume\": " + std::to_string(c.musicVolume) + "}");
        ASSERT_TRUE(ObscuredPrefs::Save());
        AudioOutput& out = AudioOutput::Get();
        out.SetCapture(true);

        ASSERT_NE(h.LoadScene("Scenes/Main"), nullptr) << h.lastError;
        h.Steps(90);
        const AudioMixer* mixer = Resources::Load<AudioMixer>("Sounds/MainMixer");
        ASSERT_NE(mixer, nullptr);
        EXPECT_NEAR(mixer->FindGroup("Music")->volumeDb, Decibels(c.musicVolume), 1e-3f)
            << c.musicVolume;
        EXPECT_NEAR(mixer->FindGroup("Sound")->volumeDb, Decibels(c.volume), 1e-3f) << c.volume;

        // The menu music has faded in; at a stored 0 not one frame of it was audible.
        const std::vector<float> heard = out.TakeCapture();
        ASSERT_FALSE(heard.empty());
        if (c.musicVolume == 0)
            EXPECT_LT(Peak(heard), 1e-3f);
        else
            EXPECT_GT(Peak(heard), 0.01f);
        EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
    }
}

}  // namespace
