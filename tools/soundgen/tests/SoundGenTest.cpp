#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Catalogue.h"
#include "Synth.h"

namespace {

const SoundGen::SoundFile& Find(const std::string& path) {
    for (const auto& file : SoundGen::Catalogue())
        if (file.path == path) return file;
    throw std::runtime_error("no " + path);
}

TEST(SoundGen, SameBytesOnEveryRun) {
    for (const char* path : {"Music/Fairy", "Sounds/Click2", "Sounds/Shutter"}) {
        const auto& file = Find(path);
        EXPECT_EQ(SoundGen::Render(file), SoundGen::Render(file)) << path;
    }
}

// Levels a child can listen to for hours: music around -14.5 dBFS RMS, nothing near clipping,
// and the tunes within the lengths the playlists are made for.
TEST(SoundGen, LevelsAndLengths) {
    for (const auto& file : SoundGen::Catalogue()) {
        const SoundGen::Buffer samples = file.make(file.rate);
        const float peak = SoundGen::PeakOf(samples);
        const double seconds = static_cast<double>(samples.size()) / file.rate;
        EXPECT_LT(peak, 0.9f) << file.path;
        EXPECT_GT(SoundGen::RmsOf(samples), 0.02f) << file.path;
        if (file.path.rfind("Music/Menu", 0) == 0) {
            EXPECT_GE(seconds, 60) << file.path;
            EXPECT_LE(seconds, 120) << file.path;
            EXPECT_NEAR(20 * std::log10(SoundGen::RmsOf(samples)), -14.5, 1) << file.path;
        } else if (file.path.rfind("Sounds/", 0) == 0) {
            EXPECT_LT(seconds, 3) << file.path;
        }
    }
}

}  // namespace
