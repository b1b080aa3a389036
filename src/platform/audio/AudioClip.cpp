/*
 * Creates clips from silence, from bytes in memory or from a file, and decides whether a file is
 * streamed. The asset loader first opens a decoder to learn the length: long sounds become a clip
 * holding just path, format and frame count, while the rest are read whole and passed to
 * FromBytes. The factories report failure as null plus a message, but the loader replaces an
 * undecodable file with an empty clip.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioDecoder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace Engine {

std::unique_ptr<AudioClip> AudioClip::Create(const std::string& name, int lengthSamples,
                                             int channels, int frequency) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(name);
    clip->_channels = std::max(1, channels);
    clip->_frequency = std::max(1, frequency);
    // A negative length counts as 0, and the cast makes the multiplication run in size_t rather
    // than int.
    clip->_data.assign(static_cast<size_t>(std::max(0, lengthSamples)) * clip->_channels, 0.0f);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromWav(const std::vector<std::uint8_t>& bytes,
                                              std::string* error) {
    auto source = ByteSource::View(bytes.data(), bytes.size());
    WavLayout layout;
    if (!ReadWavLayout(*source, &layout, error)) return nullptr;
    const std::uint8_t* pcm = bytes.data() + layout.dataOffset;
    // Two bytes per sample; an incomplete last frame is dropped, so 10 bytes of stereo give 2
    // frames.
    const size_t frames = static_cast<size_t>(layout.dataBytes) / (2 * size_t(layout.channels));
    auto clip = Create("", static_cast<int>(frames), layout.channels, layout.frequency);
    // Samples are little-endian: bytes 00 80 form -32768, which maps to -1, while 32767 lands just
    // below 1.
    for (size_t i = 0; i < frames * layout.channels; ++i)
        clip->_data[i] = static_cast<std::int16_t>(pcm[2 * i] | (pcm[2 * i + 1] << 8)) / 32768.0f;
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromBytes(const std::vector<std::uint8_t>& bytes,
                                                std::string* error) {
    // Whatever lacks the Ogg signature goes to the WAV reader, so errors for unknown formats come
    // from there.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return FromOgg(bytes, error);
    return FromWav(bytes, error);
}

std::unique_ptr<AudioClip> AudioClip::OpenStreamed(const std::string& path, std::string* error) {
    const auto decoder = AudioDecoder::Open(ByteSource::File(path, error), error);
    if (!decoder) return nullptr;
    // Frame counts are kept as int, and the cast below would mangle a larger one.
    if (decoder->frames() > std::numeric_limits<int>::max())
        return *error = path + ": longer than a clip can be", nullptr;
    auto clip = Create("", 0, decoder->channels(), decoder->frequency());
    // A non-empty path is what makes streamed() true and samples() use _streamFrames instead of
    // the empty _data.
    clip->_streamPath = path;
    clip->_streamFrames = static_cast<int>(decoder->frames());
    return clip;
}

std::unique_ptr<AudioClip> AssetTraits<AudioClip>::Load(const std::string& assetPath,
                                                        std::string* error, bool*) {
    const std::string file = Runtime::Current().resources().Locate(assetPath, Extensions());
    // A file that is not found returns null without touching `error`, unlike one that cannot be
    // read.
    if (file.empty()) return nullptr;
    {
        // Only the headers are read here; a file they do not describe is read whole below,
        // which names what is wrong with it.
        std::string ignored;
        const auto decoder = AudioDecoder::Open(ByteSource::File(file, &ignored), &ignored);
        // At 44100 Hz the limit is 441000 frames; exactly that many already streams.
        if (decoder && decoder->frames() >= AudioClip::kStreamSeconds * decoder->frequency())
            return AudioClip::OpenStreamed(file, &ignored);
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return *error = file + ": cannot be read", nullptr;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::string reason;
    auto clip = AudioClip::FromBytes(bytes, &reason);
    if (!clip) {
        // Silence rather than a missing asset, so that scenes naming the clip still load.
        Debug::LogError(file + ": not a valid sound: " + reason);
        clip = AudioClip::Create("", 0, 1, 44100);
    }
    return clip;
}

}  // namespace Engine
