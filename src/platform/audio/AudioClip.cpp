#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Engine {

namespace {

std::uint32_t U32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::Create(const std::string& name, int lengthSamples,
                                             int channels, int frequency) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(name);
    clip->_channels = std::max(1, channels);
    clip->_frequency = std::max(1, frequency);
    clip->_data.assign(static_cast<size_t>(std::max(0, lengthSamples)) * clip->_channels, 0.0f);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromWav(const std::vector<std::uint8_t>& bytes,
                                              std::string* error) {
    const size_t size = bytes.size();
    const std::uint8_t* b = bytes.data();
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return *error = "not a RIFF/WAVE file", nullptr;
    int channels = 0, frequency = 0, bits = 0;
    const std::uint8_t* pcm = nullptr;
    size_t pcmSize = 0;
    for (size_t at = 12; at + 8 <= size;) {
        const std::uint32_t chunk = U32(b + at + 4);
        const size_t body = at + 8;
        if (chunk > size - body) return *error = "a chunk runs past the end of the file", nullptr;
        if (std::memcmp(b + at, "fmt ", 4) == 0) {
            if (chunk < 16) return *error = "the format chunk is too short", nullptr;
            if (U16(b + body) != 1) return *error = "only PCM data is supported", nullptr;
            channels = U16(b + body + 2);
            frequency = static_cast<int>(U32(b + body + 4));
            bits = U16(b + body + 14);
        } else if (std::memcmp(b + at, "data", 4) == 0) {
            pcm = b + body;
            pcmSize = chunk;
        }
        at = body + chunk + (chunk & 1);
    }
    if (channels < 1 || frequency < 1) return *error = "no valid format chunk", nullptr;
    if (bits != 16) return *error = "only 16-bit samples are supported", nullptr;
    if (!pcm) return *error = "no data chunk", nullptr;
    const size_t frames = pcmSize / (2 * static_cast<size_t>(channels));
    auto clip = Create("", static_cast<int>(frames), channels, frequency);
    for (size_t i = 0; i < frames * channels; ++i)
        clip->_data[i] = static_cast<std::int16_t>(U16(pcm + 2 * i)) / 32768.0f;
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromBytes(const std::vector<std::uint8_t>& bytes,
                                                std::string* error) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return FromOgg(bytes, error);
    return FromWav(bytes, error);
}

std::unique_ptr<AudioClip> AssetTraits<AudioClip>::Load(const std::string& assetPath,
                                                        std::string* error, bool*) {
    const std::string file = Runtime::Current().resources().Locate(assetPath, Extensions());
    if (file.empty()) return nullptr;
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
