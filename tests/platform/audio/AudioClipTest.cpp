/*
 * Loads sound files by asset name from extra asset roots and checks what the decoder makes of
 * them. One sound file is checked for its format, length and loudness. The damaged ones are
 * gathered in a temporary folder before the harness starts, then loaded and played one after
 * another through the same source.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"

using namespace Engine;

namespace {

// A file that cannot be opened gives an empty string, which the caller below checks for.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(AudioClip, DecodesOggVorbis) {
    Testing::HarnessOptions options;
    options.extraAssetRoots = {AudioFixtures()};
    Testing::Harness h(options);
    AudioClip* tone = Resources::Load<AudioClip>("Tone");  // 0.5 s of a 440 Hz sine at 0.5
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->channels(), 1);
    EXPECT_EQ(tone->frequency(), 22050);
    EXPECT_NEAR(tone->length(), 0.5f, 0.01f);
    // The RMS of a sine is its amplitude over √2, here about 0.354.
    EXPECT_NEAR(Rms(tone->data()), 0.5f / std::sqrt(2.0f), 0.02f);
}

TEST(AudioClip, DamagedFilesLogTheirPathAndPlaySilence) {
    const Testing::TempFolder folder("brushling-audio");
    const std::filesystem::path dir = folder.path();
    struct Case {
        std::string name;
        std::string bytes;
    };
    // The binary headers carry explicit lengths because a zero byte would otherwise end the
    // string. Truncated.wav stops after 20 bytes, before the format's fields; Float.wav ends after
    // them, with no data chunk.
    std::vector<Case> cases = {
        {"NotOgg.ogg", "OggS but nothing of Vorbis follows"},
        {"Text.wav", "hello"},
        {"Truncated.wav", std::string("RIFF\x40\0\0\0WAVEfmt \x10\0\0\0", 20)},
        {"Float.wav",
         std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x03\0\x01\0", 24) + std::string(12, '\0')},
    };
    // Streams whose headers lie about their sizes and counts: they crashed a decoder once.
    const std::filesystem::path damaged = Testing::Harness::FixturesDir() + "/Damaged/Ogg";
    for (const char* name :
         {"min-ogg-comment-count.ogg", "min-ogg-null-deref.ogg", "crash-ogg-comment-count.ogg"}) {
        cases.push_back({name, ReadFile(damaged / name)});
        ASSERT_FALSE(cases.back().bytes.empty()) << name;
    }
    for (const Case& c : cases)
        folder.Write(c.name, c.bytes);

    Testing::HarnessOptions options;
    options.extraAssetRoots = {dir.string()};
    Testing::Harness h(options);
    h.NewScene();
    auto* source = h.Create("Player")->AddComponent<AudioSource>();
    for (const Case& c : cases) {
        // Assets are named without their extension: Text.wav loads as "Text". The stems therefore
        // have to differ between cases.
        const std::string asset = std::filesystem::path(c.name).stem().string();
        // Cleared for each case so that the count of one error below is this file's own.
        h.log().Clear();
        AudioClip* clip = Resources::Load<AudioClip>(asset);
        // Damage gives an empty clip rather than null, so it can still be assigned and played.
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->samples(), 0) << c.name;
        EXPECT_TRUE(h.log().Contains((dir / c.name).string())) << c.name;
        EXPECT_EQ(h.log().Count(LogLevel::Error), 1) << c.name;

        source->clip = clip;
        source->Play();
        h.Step();
        EXPECT_EQ(Peak(AudioOutput::Get().lastBlock()), 0.0f) << c.name;
        EXPECT_FALSE(source->isPlaying()) << c.name;
    }
}

}  // namespace
