/*
 * Serves a clip's samples a frame at a time from a ring of decoded audio. Frame returns a pointer
 * into the ring when it holds the frame, and otherwise has Reach open the decoder on first need,
 * seek if the frame is out of reach and read blocks until it is in. After a failure the decoder is
 * gone for good: frames still in the ring play on, others come out as silence.
 */
#include "platform/audio/ClipStream.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDecoder.h"
#include "platform/core/Debug.h"

namespace Engine {

ClipStream::ClipStream(const AudioClip& clip)
    : path_(clip.streamPath()),
      channels_(clip.channels()),
      frames_(clip.samples()),
      silence_(static_cast<size_t>(clip.channels()), 0.0f) {}

ClipStream::~ClipStream() = default;

const float* ClipStream::Frame(std::int64_t index) {
    const bool held = index >= first_ && index < first_ + count_;
    if (!held && (index < 0 || index >= frames_ || !Reach(index))) return silence_.data();
    return &ring_[static_cast<size_t>(index % kCapacity) * channels_];
}

bool ClipStream::Reach(std::int64_t index) {
    if (failed_) return false;
    std::string error;
    if (!decoder_) {
        decoder_ = AudioDecoder::Open(ByteSource::File(path_, &error), &error);
        if (!decoder_) return Fail(error), false;
        if (decoder_->channels() != channels_) return Fail("the file has changed"), false;
        ring_.assign(static_cast<size_t>(kCapacity) * channels_, 0.0f);
        block_.resize(static_cast<size_t>(kBlockFrames) * channels_);
    }
    // Behind what is held, or beyond a ring's worth past it: start afresh there.
    if (index < first_ || index >= first_ + count_ + kCapacity) {
        // With frames 0 to 16383 held, frame 32767 is reached by reading on, while 32768 seeks.
        // The range changes only once the seek has succeeded.
        if (!decoder_->Seek(index, &error)) return Fail(error), false;
        ++seeks_;
        first_ = index;
        count_ = 0;
    }
    while (index >= first_ + count_) {
        const int got = decoder_->Read(block_.data(), kBlockFrames, &error);
        if (got < 0) return Fail(error), false;
        if (got == 0) return false;  // shorter than its headers said: the rest is silence
        const std::int64_t from = first_ + count_;
        for (int i = 0; i < got; ++i)
            std::copy_n(&block_[static_cast<size_t>(i) * channels_], channels_,
                        &ring_[static_cast<size_t>((from + i) % kCapacity) * channels_]);
        count_ += got;
        decoded_ += got;
        // A fifth block brings count_ to 20480: first_ moves up by 4096, past the frames the copy
        // has just overwritten.
        if (count_ > kCapacity) {
            first_ += count_ - kCapacity;
            count_ = kCapacity;
        }
    }
    return true;
}

void ClipStream::Fail(const std::string& reason) {
    failed_ = true;
    decoder_.reset();
    Debug::LogError(path_ + ": cannot stream the sound, it plays on as silence: " + reason);
}

}  // namespace Engine
