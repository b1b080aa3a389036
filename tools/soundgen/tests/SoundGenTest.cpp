#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Synth.h"
#include "platform/audio/AudioClip.h"
#include "platform/testing/TempFolder.h"

namespace {

const SoundGen::SoundFile& Find(const std::string& path) {
    for (const auto& file : SoundGen::Catalogue())
        if (file.path == path) return file;
    throw std::runtime_error("no " + path);
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double Db(float level) {
    return 20 * std::log10(level);
}

TEST(SoundGen, SameBytesOnEveryRun) {
    for (const char* path : {"Music/Fairy", "Music/Robot", "Sounds/Click2", "Sounds/Shutter"}) {
        const auto& file = Find(path);
        std::vector<std::uint8_t> first, second;
        std::string error;
        ASSERT_TRUE(SoundGen::Render(file, &first, &error)) << path << ": " << error;
        ASSERT_TRUE(SoundGen::Render(file, &second, &error)) << path << ": " << error;
        EXPECT_EQ(first, second) << path;
    }
}

// A file the generator cannot make stops it with the file's name, and leaves nothing behind
// that could pass for the finished file.
TEST(SoundGen, FailuresNameTheFile) {
    const Engine::Testing::TempFolder folder("brushling-soundgen");
    const std::string& dir = folder.path();
    const auto tick = [](int) { return SoundGen::Buffer(2205, 0.1f); };
    // A rate libvorbisenc has no setup for.
    const SoundGen::SoundFile unencodable{"Sounds/Odd", 1'000'000, tick};
    // A plain file where the folder should be.
    folder.Write("Blocked", "not a folder");
    const SoundGen::SoundFile unwritable{"Blocked/Tick", 22050, tick};
    struct Case {
        const SoundGen::SoundFile& file;
        const char* message;
    };
    for (const Case& c : {Case{unencodable, "cannot encode "}, Case{unwritable, "cannot write "}}) {
        std::string error;
        EXPECT_FALSE(SoundGen::Write(dir, c.file, &error)) << c.file.path;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find(c.file.path + ".ogg"), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(folder / (c.file.path + ".ogg")));
        EXPECT_FALSE(std::filesystem::exists(folder / (c.file.path + ".ogg.tmp")));
    }
}

// The 16-bit reference copy holds the very samples the Ogg file was encoded from, so measuring
// one against the other measures the encoding alone.
TEST(SoundGen, AWavHoldsTheSameSamples) {
    const Engine::Testing::TempFolder folder("brushling-soundgen-wav");
    const auto& file = Find("Sounds/Click1");
    std::string error;
    ASSERT_TRUE(SoundGen::Write(folder.path(), file, &error, SoundGen::Format::Wav)) << error;
    const SoundGen::Buffer samples = file.make(file.rate);
    const auto clip = Engine::AudioClip::FromWav(ReadBytes(folder / (file.path + ".wav")), &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), file.rate);
    ASSERT_EQ(clip->samples(), static_cast<int>(samples.size()));
    float worst = 0;
    for (size_t i = 0; i < samples.size(); ++i)
        worst = std::max(worst, std::abs(clip->data()[i] - samples[i]));
    EXPECT_LE(worst, 1.0f / 32767) << "no more than the 16-bit rounding";
    EXPECT_FALSE(std::filesystem::exists(folder / (file.path + ".ogg")));
}

// Levels a child can listen to for hours: music around -14.5 dBFS RMS, nothing near clipping,
// and the tunes within the lengths the playlists are made for, starting and ending in silence so
// that they loop without a click. And what the app hears is what was composed: the engine's
// decoder gives back every frame at the file's rate, with loudness and peaks within half a
// decibel of the samples. (One test, as synthesis is the slow part.)
TEST(SoundGen, LevelsAndLengths) {
    for (const auto& file : SoundGen::Catalogue()) {
        const SoundGen::Buffer samples = file.make(file.rate);
        const float peak = SoundGen::PeakOf(samples);
        const float rms = SoundGen::RmsOf(samples);
        const double seconds = static_cast<double>(samples.size()) / file.rate;
        EXPECT_LT(peak, 0.9f) << file.path;
        EXPECT_GT(rms, 0.02f) << file.path;
        if (file.path.rfind("Music/", 0) == 0) {
            const bool menu = file.path.rfind("Music/Menu", 0) == 0;
            EXPECT_GE(seconds, menu ? 60 : 40) << file.path;
            EXPECT_LE(seconds, 120) << file.path;
            EXPECT_NEAR(Db(rms), -14.5, 1) << file.path;
            const size_t edge = static_cast<size_t>(file.rate / 100);
            const SoundGen::Buffer start(samples.begin(), samples.begin() + edge);
            const SoundGen::Buffer end(samples.end() - edge, samples.end());
            EXPECT_LT(Db(SoundGen::PeakOf(start)), -30) << file.path << " starts with a click";
            EXPECT_LT(Db(SoundGen::PeakOf(end)), -30) << file.path << " ends with a click";
        } else if (file.path.rfind("Sounds/", 0) == 0) {
            EXPECT_LT(seconds, 3) << file.path;
        }

        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(SoundGen::Encode(file, samples, &bytes, &error)) << file.path << ": " << error;
        const auto clip = Engine::AudioClip::FromOgg(bytes, &error);
        ASSERT_NE(clip, nullptr) << file.path << ": " << error;
        EXPECT_EQ(clip->channels(), 1) << file.path;
        EXPECT_EQ(clip->frequency(), file.rate) << file.path;
        EXPECT_EQ(clip->samples(), static_cast<int>(samples.size())) << file.path;
        EXPECT_NEAR(Db(SoundGen::RmsOf(clip->data())), Db(rms), 0.5) << file.path;
        EXPECT_NEAR(Db(SoundGen::PeakOf(clip->data())), Db(peak), 0.5) << file.path;
    }
}

}  // namespace
