/*
 * Compares clips streamed from disk with the same files decoded whole. The first test reads single
 * frames from a ClipStream in various orders, the second plays both kinds through an AudioSource
 * and compares the captured output. The fixture gives these two an Ogg Vorbis file and a WAV built
 * by Wav(). The others write their own WAVs to check which length makes a clip stream, and what
 * happens when its file goes bad after opening.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipStream.h"
#include "platform/core/Resources.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"

using namespace Engine;

namespace {

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty result.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 16-bit PCM of `frames` frames whose every sample differs from its neighbours'.
std::string Wav(int frames, int channels, int rate) {
    std::string pcm;
    for (int i = 0; i < frames * channels; ++i) {
        // Steps through the 16-bit range and wraps: samples 0, 1 and 2 are -32768, -24849 and
        // -16930. As 7919 is odd, a value comes back only after 65536 samples, so a read from a
        // wrong place shows. The product has to fit an int, which limits i to about 271,000.
        const auto v = static_cast<std::int16_t>((i * 7919) % 65536 - 32768);
        // WAV stores samples with the low byte first.
        pcm += static_cast<char>(v & 0xff);
        pcm += static_cast<char>((v >> 8) & 0xff);
    }
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // PCM format, channels, frames a second, bytes a second, bytes a frame and bits a sample.
    // Stereo at 8000 Hz gives 32000 bytes a second and 4 a frame. The fields add up to the 16
    // bytes announced before them.
    const std::string fmt = u16(1) + u16(std::uint16_t(channels)) + u32(std::uint32_t(rate)) +
                            u32(std::uint32_t(rate * channels * 2)) +
                            u16(std::uint16_t(channels * 2)) + u16(16);
    // A chunk the reader skips, of odd size, before the format.
    const std::string body = "WAVE" + std::string("LIST") + u32(3) + "abc" + std::string(1, '\0') +
                             "fmt " + u32(16) + fmt + "data" + u32(std::uint32_t(pcm.size())) + pcm;
    // The size counts what follows it, including the zero that pads the odd chunk; that chunk's
    // own size stays 3.
    return "RIFF" + u32(std::uint32_t(body.size())) + body;
}

struct Sound {
    const char* name;
    std::string path;
};

class ClipStreamTest : public ::testing::Test {
protected:
    ClipStreamTest() {
        // 24123 frames, just over 3 s of stereo.
        folder.Write("Pcm.wav", Wav(3 * 8000 + 123, 2, 8000));
        sounds = {{"Ogg Vorbis, several pages", AudioFixtures() + "/Chirp.ogg"},
                  {"WAV", folder / "Pcm.wav"}};
    }
    Testing::TempFolder folder{"brushling-stream"};
    std::vector<Sound> sounds;
};

TEST_F(ClipStreamTest, ReadsTheSamplesOfTheWholeDecodeInAnyOrder) {
    // Frame indices read in turn, by a player that restarts, seeks and loops.
    struct Pattern {
        const char* name;
        std::function<std::vector<std::int64_t>(std::int64_t length)> frames;
        int seeks;  // decoder seeks the pattern needs at most
    };
    // The frames from `from` up to but not including `to`.
    auto run = [](std::int64_t from, std::int64_t to) {
        std::vector<std::int64_t> out;
        for (std::int64_t i = from; i < to; ++i)
            out.push_back(i);
        return out;
    };
    auto join = [](std::vector<std::vector<std::int64_t>> parts) {
        std::vector<std::int64_t> out;
        for (auto& part : parts)
            out.insert(out.end(), part.begin(), part.end());
        return out;
    };
    const Pattern patterns[] = {
        {"front to back", [&](std::int64_t n) { return run(0, n); }, 0},
        {"loop point: the end, then the start again",
         [&](std::int64_t n) {
             // One seek to reach n - 9000 and one to return to frame 0.
             return join({run(n - 9000, n), run(0, 5000)});
         },
         2},
        {"restart after a while",
         [&](std::int64_t n) {
             // Reading from 0 needs no seek; going back from 7000 needs one.
             return join({run(0, 7000), run(0, 300)});
         },
         1},
        {"seek forward and back",
         [&](std::int64_t n) {
             // Three jumps: to the middle, back to a fifth, and on to the last three frames.
             return join({run(n / 2, n / 2 + 5000), run(n / 5, n / 5 + 100), run(n - 3, n)});
         },
         3},
        {"small steps back inside what is held",
         [&](std::int64_t) {
             // Goes back ten frames, from 6000 to 5990, which must be served from memory without a
             // seek.
             return join({run(0, 6000), run(5990, 9000)});
         },
         0},
    };
    for (const Sound& sound : sounds) {
        SCOPED_TRACE(sound.name);
        std::string error;
        const auto whole = AudioClip::FromBytes(ReadBytes(sound.path), &error);
        ASSERT_NE(whole, nullptr) << error;
        const auto streamed = AudioClip::OpenStreamed(sound.path, &error);
        ASSERT_NE(streamed, nullptr) << error;
        ASSERT_TRUE(streamed->streamed());
        EXPECT_TRUE(streamed->data().empty());
        ASSERT_EQ(streamed->samples(), whole->samples());
        ASSERT_EQ(streamed->channels(), whole->channels());
        ASSERT_EQ(streamed->frequency(), whole->frequency());
        // The sound has to be more than a third longer than kBlocks blocks together, so that a
        // full pass cannot be served from that many blocks alone.
        ASSERT_GT(whole->samples(), 4 * ClipStream::kBlockFrames * ClipStream::kBlocks / 3);
        const int channels = whole->channels();
        for (const Pattern& pattern : patterns) {
            SCOPED_TRACE(pattern.name);
            // A new stream for each pattern starts with its counts of seeks and decoded frames at
            // zero.
            ClipStream stream(*streamed);
            int wrong = 0;
            for (std::int64_t i : pattern.frames(whole->samples())) {
                const float* frame = stream.Frame(i);
                // Samples must match exactly. `wrong` goes up only where they differ, so the first
                // three differences are reported and the rest do not flood the log.
                for (int c = 0; c < channels; ++c)
                    if (frame[c] != whole->data()[size_t(i) * channels + c] && wrong++ < 3)
                        ADD_FAILURE() << "frame " << i << " channel " << c << ": " << frame[c]
                                      << " streamed, " << whole->data()[size_t(i) * channels + c]
                                      << " decoded whole";
            }
            EXPECT_LE(stream.seeks(), pattern.seeks);
            // Without seeks no frame should be decoded twice, so the count stays within the clip's
            // length.
            if (pattern.seeks == 0) EXPECT_LE(stream.decodedFrames(), whole->samples());
            // Past either end: silence, not a read.
            EXPECT_EQ(stream.Frame(whole->samples())[0], 0.0f);
            EXPECT_EQ(stream.Frame(-1)[0], 0.0f);
        }
    }
}

// The same script of plays, seeks, a loop and a stop, once with each clip: the same output.
TEST_F(ClipStreamTest, AStreamedClipPlaysLikeTheWholeDecode) {
    for (const Sound& sound : sounds) {
        SCOPED_TRACE(sound.name);
        // Runs the script in a harness of its own and returns the captured output.
        auto play = [&](bool stream) {
            Testing::Harness h;
            h.NewScene();
            auto* source = h.Create("Player")->AddComponent<AudioSource>();
            std::string error;
            auto clip = stream ? AudioClip::OpenStreamed(sound.path, &error)
                               : AudioClip::FromBytes(ReadBytes(sound.path), &error);
            EXPECT_NE(clip, nullptr) << error;
            // ASSERT_NE returns nothing and cannot be used in a lambda that returns a vector, so a
            // failed load leaves by hand.
            if (!clip) return std::vector<float>{};
            AudioOutput::Get().SetCapture(true);
            source->clip = clip.get();
            source->loop = true;
            source->Play();
            h.Steps(40);
            // 30 steps are 0.5 s, so starting 0.3 s before the end crosses the loop point.
            source->SetTime(clip->length() - 0.3f);
            h.Steps(30);  // over the loop point
            source->Play();
            h.Steps(10);
            source->loop = false;
            // Looping is off by now, and 20 steps are 0.333 s, enough to pass the last 0.2 s and
            // stop.
            source->SetTime(clip->length() - 0.2f);
            h.Steps(20);  // to the end
            EXPECT_FALSE(source->isPlaying());
            return AudioOutput::Get().TakeCapture();
        };
        const std::vector<float> whole = play(false), streamed = play(true);
        ASSERT_EQ(streamed.size(), whole.size());
        // Two silent captures would also be equal, so the sound must be audible for the comparison
        // to mean anything.
        EXPECT_GT(Rms(whole), 0.01f);
        size_t differ = 0;
        for (size_t i = 0; i < whole.size(); ++i)
            differ += whole[i] != streamed[i];
        EXPECT_EQ(differ, 0u);
    }
}

TEST_F(ClipStreamTest, LongFilesStreamAndEffectsAreDecodedWhole) {
    const int rate = 8000;
    // Exactly kStreamSeconds long: such a file is already streamed, while one frame less is
    // decoded whole.
    const int longFrames = static_cast<int>(AudioClip::kStreamSeconds) * rate;
    folder.Write("Tune.wav", Wav(longFrames, 1, rate));
    folder.Write("Blip.wav", Wav(longFrames - 1, 1, rate));
    Testing::HarnessOptions options;
    options.extraAssetRoots = {folder.path()};
    Testing::Harness h(options);
    AudioClip* tune = Resources::Load<AudioClip>("Tune");
    AudioClip* blip = Resources::Load<AudioClip>("Blip");
    ASSERT_NE(tune, nullptr);
    ASSERT_NE(blip, nullptr);
    EXPECT_TRUE(tune->streamed());
    EXPECT_TRUE(tune->data().empty());
    EXPECT_EQ(tune->samples(), longFrames);
    EXPECT_FALSE(blip->streamed());
    EXPECT_EQ(blip->data().size(), size_t(longFrames - 1));
}

// The file of a streamed clip is gone or cut short after it loaded: one error naming it, and
// silence from there on.
TEST_F(ClipStreamTest, AFileThatGoesBadPlaysOnAsSilenceWithOneError) {
    struct Case {
        const char* name;
        // Zero steps spoil the file after Play() but before any frame has run.
        int stepsBefore;  // frames played before the file goes bad
        std::function<void(const std::string& path)> spoil;
    };
    const Case cases[] = {
        {"removed before the first play", 0,
         [](const std::string& path) { std::filesystem::remove(path); }},
        {"cut short while playing", 5,
         [](const std::string& path) { std::filesystem::resize_file(path, 2000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("Spoilt.wav", Wav(3 * 8000, 2, 8000));
        const std::string path = folder / "Spoilt.wav";
        Testing::Harness h;
        h.NewScene();
        auto* source = h.Create("Player")->AddComponent<AudioSource>();
        std::string error;
        auto clip = AudioClip::OpenStreamed(path, &error);
        ASSERT_NE(clip, nullptr) << error;
        source->clip = clip.get();
        source->Play();
        h.Steps(c.stepsBefore);
        c.spoil(path);
        // One second more stays well inside the 3 s clip, so the silence below does not come from
        // reaching its end.
        h.Steps(60);
        // The error is logged once, although many frames are played after the file went bad.
        EXPECT_EQ(h.log().Count(LogLevel::Error), 1);
        EXPECT_TRUE(h.log().Contains(path + ": cannot stream the sound"));
        EXPECT_EQ(Peak(AudioOutput::Get().lastBlock()), 0.0f);
    }
}

}  // namespace
