#pragma once
// AudioDecoder: a sound file's samples read front to back a block at a time, with seeking, for
// clips that play straight from their file. 16-bit PCM WAV and Ogg Vorbis (libvorbisfile), told
// apart by their signature; the samples are exactly those the whole-clip decoders of AudioClip
// give (floats in -1..1, interleaved by channel).
//
//     auto decoder = AudioDecoder::Open(ByteSource::File(path, &error), &error);
//     int got = decoder->Read(block.data(), 4096, &error);   // 0 at the end, -1 on damage
//     decoder->Seek(0, &error);
//
// A decoder is used by one thread at a time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Where a decoder reads its bytes: a file, or bytes in memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // A regular file opened for reading; null with *error naming it and the reason.
    static std::unique_ptr<ByteSource> File(const std::string& path, std::string* error);
    // Owns the bytes.
    static std::unique_ptr<ByteSource> Memory(std::vector<std::uint8_t> bytes);
    // Reads the caller's bytes, which must outlive it.
    static std::unique_ptr<ByteSource> View(const std::uint8_t* data, size_t size);

    // Up to `bytes` bytes; fewer only at the end or on an error.
    virtual size_t Read(void* into, size_t bytes) = 0;
    // To `offset` from the start, within 0..size(); false otherwise.
    virtual bool Seek(std::int64_t offset) = 0;
    virtual std::int64_t Tell() const = 0;
    virtual std::int64_t size() const = 0;
};

class AudioDecoder {
public:
    // Null with *error set (the same reasons AudioClip gives) when `source` is null or holds no
    // sound the decoders accept.
    static std::unique_ptr<AudioDecoder> Open(std::unique_ptr<ByteSource> source,
                                              std::string* error);
    virtual ~AudioDecoder() = default;

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Length in frames (samples per channel), as the file's headers give it.
    std::int64_t frames() const { return frames_; }

    // Up to `maxFrames` frames into `out` (room for maxFrames * channels() floats): the number
    // read, 0 at the end, -1 with *error set when the data is damaged.
    virtual int Read(float* out, int maxFrames, std::string* error) = 0;
    // The next Read starts at `frame`, within 0..frames(); false with *error set otherwise.
    virtual bool Seek(std::int64_t frame, std::string* error) = 0;

protected:
    int channels_ = 1;
    int frequency_ = 1;
    std::int64_t frames_ = 0;
};

// The WAV decoder's reading of the RIFF chunks, shared with AudioClip::FromWav.
struct WavLayout {
    int channels = 0, frequency = 0;
    std::int64_t dataOffset = 0, dataBytes = 0;
};
bool ReadWavLayout(ByteSource& source, WavLayout* layout, std::string* error);

// Ogg Vorbis over a seekable source; defined with the whole-clip Ogg decoder.
std::unique_ptr<AudioDecoder> OpenOggDecoder(std::unique_ptr<ByteSource> source,
                                             std::string* error);

}  // namespace Engine
