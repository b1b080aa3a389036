#pragma once
// AudioClip: decoded sound, float samples in -1..1 interleaved by channel. Loaded through
// Resources::Load<AudioClip>("Music/Theme") from Ogg Vorbis (.ogg) or 16-bit PCM (.wav) files.
// A file that does not decode logs an error naming it and loads as an empty clip, which plays
// as silence.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace Engine {

class AudioClip : public Object {
public:
    // Silence of `lengthSamples` frames; channels and frequency are raised to at least 1.
    static std::unique_ptr<AudioClip> Create(const std::string& name, int lengthSamples,
                                             int channels, int frequency);
    // Parses RIFF/WAVE 16-bit PCM; null with `error` set when the bytes are not one.
    static std::unique_ptr<AudioClip> FromWav(const std::vector<std::uint8_t>& bytes,
                                              std::string* error);
    // Decodes Ogg Vorbis; null with `error` set when the bytes are not one.
    static std::unique_ptr<AudioClip> FromOgg(const std::vector<std::uint8_t>& bytes,
                                              std::string* error);
    // Either format, told apart by the bytes' signature.
    static std::unique_ptr<AudioClip> FromBytes(const std::vector<std::uint8_t>& bytes,
                                                std::string* error);

    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    // Frames: samples per channel.
    int samples() const { return static_cast<int>(_data.size()) / _channels; }
    // Seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(_frequency); }
    const std::vector<float>& data() const { return _data; }
    std::vector<float>& data() { return _data; }

private:
    int _channels = 1;
    int _frequency = 44100;
    std::vector<float> _data;
};

template <>
struct AssetTraits<AudioClip> {
    static std::vector<std::string> Extensions() { return {".ogg", ".wav"}; }
    static std::unique_ptr<AudioClip> Load(const std::string& assetPath, std::string* error,
                                           bool* wrongType);
};

}  // namespace Engine
