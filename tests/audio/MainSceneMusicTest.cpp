/*
 * Boots the app's first scene with its preloader hook in a headless harness, runs ninety frames
 * and then inspects the music from both ends: the state of the controller's source, and the
 * samples mixed into the last output block.
 */
#include <gtest/gtest.h>

#include "app/startup/DontDestroyPreloader.h"
#include "audio/MusicController.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Resources.h"
#include "platform/testing/Harness.h"

using namespace Engine;

// The app's first scene starts the menu playlist; headless it is mixed into the null output.
TEST(MainSceneMusic, PlaysTheMenuPlaylist) {
    Testing::HarnessOptions asTheApp;
    asTheApp.afterSceneLoad = {&Project::App::DontDestroyPreloader::Load};
    Testing::Harness h(asTheApp);
    ASSERT_NE(h.LoadScene("Scenes/Main"), nullptr) << h.lastError;
    auto* music = Project::Core::MusicController::Instance();
    ASSERT_EQ(music->menuClips.size(), 3u);
    h.Steps(90);
    ASSERT_TRUE(music->source);
    ASSERT_TRUE(music->source->outputAudioMixerGroup);
    EXPECT_EQ(music->source->outputAudioMixerGroup->name(), "Music");
    const std::string playing = Resources::PathOf(music->source->clip.get());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and accepts whichever menu clip is playing.
    EXPECT_EQ(playing.rfind("Music/Menu", 0), 0u) << playing;
    EXPECT_FLOAT_EQ(music->source->volume, music->maxVolume);
    AudioOutput& out = AudioOutput::Get();
    EXPECT_FALSE(out.hasDevice());
    EXPECT_GT(Rms(out.lastBlock()), 0.01f);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}
