#pragma once
// ClipStream: one voice's reading of a streamed clip. A ring of a few decoded blocks follows the
// play position, decoded from the clip's file as the mixer moves on: reading forward decodes
// each block once, and any other jump (a loop back to the start, SetTime, a restart) seeks the
// decoder. The file is opened at the first read.
//
//     ClipStream stream(*clip);
//     const float* frame = stream.Frame(i);   // clip->channels() samples, until the next call
//
// It is read on the thread that mixes: AudioOutput renders every source at the end of each
// frame, on the main thread, and queues the block to the sound device. A file that cannot be
// opened or read any more is logged once and plays on as silence.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip;
class AudioDecoder;

class ClipStream {
public:
    static constexpr int kBlockFrames = 4096;
    static constexpr int kBlocks = 4;

    explicit ClipStream(const AudioClip& clip);
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    // The samples of frame `index` (0 ≤ index < the clip's length), one a channel.
    const float* Frame(std::int64_t index);

    // Frames decoded so far and decoder seeks made, for tests of the access pattern.
    std::int64_t decodedFrames() const { return decoded_; }
    int seeks() const { return seeks_; }

private:
    static constexpr std::int64_t kCapacity = std::int64_t{kBlockFrames} * kBlocks;
    // Decodes from the held frames' end (after seeking to `index` when it lies elsewhere) until
    // `index` is held. False once the file has failed.
    bool Reach(std::int64_t index);
    void Fail(const std::string& reason);

    std::string path_;
    int channels_;
    std::int64_t frames_;
    std::unique_ptr<AudioDecoder> decoder_;
    std::vector<float> ring_;   // frame f at slot f % kCapacity
    std::vector<float> block_;  // one decoded block before it goes into the ring
    std::int64_t first_ = 0;    // the first frame held
    std::int64_t count_ = 0;    // frames held from first_; the decoder stands at first_ + count_
    std::int64_t decoded_ = 0;
    int seeks_ = 0;
    bool failed_ = false;
    std::vector<float> silence_;
};

}  // namespace Engine
