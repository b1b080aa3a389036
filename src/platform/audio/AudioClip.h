#pragma once
// AudioClip: sound, float samples in -1..1 interleaved by channel. Loaded through
// Resources::Load<AudioClip>("Music/Theme") from Ogg Vorbis (.ogg) or 16-bit PCM (.wav) files.
// A file that does not decode logs an error naming it and loads as an empty clip, which plays
// as silence.
//
// A file of kStreamSeconds or more (music) is not decoded at load: the clip holds only its
// format and length, and each voice playing it reads the file a few blocks at a time
// (ClipStream). Shorter ones (effects) are decoded whole, ready for any number of voices.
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
    // A clip streamed from the file at `path` whatever its length; null with `error` set when
    // the file holds no sound the decoders accept.
    static std::unique_ptr<AudioClip> OpenStreamed(const std::string& path, std::string* error);

    // Loaded files at least this long stream from their file.
    static constexpr float kStreamSeconds = 10;

    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    // Frames: samples per channel.
    int samples() const {
        return streamed() ? _streamFrames : static_cast<int>(_data.size()) / _channels;
    }
    // Seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(_frequency); }
    // The decoded samples; empty for a streamed clip, which reads them from its file.
    const std::vector<float>& data() const { return _data; }
    std::vector<float>& data() { return _data; }
    bool streamed() const { return !_streamPath.empty(); }
    const std::string& streamPath() const { return _streamPath; }

private:
    int _channels = 1;
    int _frequency = 44100;
    std::vector<float> _data;
    std::string _streamPath;
    int _streamFrames = 0;
};

template <>
struct AssetTraits<AudioClip> {
    static std::vector<std::string> Extensions() { return {".ogg", ".wav"}; }
    static std::unique_ptr<AudioClip> Load(const std::string& assetPath, std::string* error,
                                           bool* wrongType);
};

}  // namespace Engine
