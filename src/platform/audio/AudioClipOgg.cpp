// AudioClip::FromOgg over libvorbisfile, the reference decoder, reading the clip's bytes in
// memory as an unseekable stream: the clip is decoded front to back once, so nothing needs the
// seeking paths that scan a whole file for its links.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioClip.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace Engine {

namespace {

// Ten minutes of 48 kHz stereo: far beyond any clip the app ships, and it keeps a stream of tiny
// packets that each claim thousands of samples from taking all memory.
constexpr size_t kMaxSamples = size_t{600} * 48000 * 2;

struct MemoryStream {
    const std::uint8_t* data;
    size_t size;
    size_t at = 0;
};

size_t ReadStream(void* into, size_t size, size_t count, void* source) {
    auto* stream = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (stream->size - stream->at) / size);
    std::memcpy(into, stream->data + stream->at, items * size);
    stream->at += items * size;
    return items;
}

long TellStream(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->at);
}

// Decoded floats can stray past full scale, and damaged packets can give anything.
float Clamped(float sample) {
    return std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
}

const char* Describe(int status) {
    switch (status) {
        case OV_EREAD:
            return "the stream cannot be read";
        case OV_ENOTVORBIS:
            return "not an Ogg Vorbis stream";
        case OV_EVERSION:
            return "an unsupported Vorbis version";
        case OV_EBADHEADER:
            return "a damaged Vorbis header";
        case OV_EBADLINK:
            return "a damaged link in the stream";
        default:
            return "not a valid Ogg Vorbis stream";
    }
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::FromOgg(const std::vector<std::uint8_t>& bytes,
                                              std::string* error) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0)
        return *error = "not an Ogg file", nullptr;
    MemoryStream stream{bytes.data(), bytes.size()};
    const ov_callbacks callbacks{ReadStream, nullptr, nullptr, TellStream};
    OggVorbis_File file;
    // On failure the library has already released what it took.
    if (const int status = ov_open_callbacks(&stream, &file, nullptr, 0, callbacks); status < 0)
        return *error = Describe(status), nullptr;

    const vorbis_info* info = ov_info(&file, -1);
    const int channels = info ? info->channels : 0;
    const long frequency = info ? info->rate : 0;
    std::vector<float> samples;
    std::string failure;
    if (channels < 1 || frequency < 1 || frequency > 1'000'000)
        failure = "an unsupported channel count or sample rate";
    while (failure.empty()) {
        float** pcm = nullptr;
        int link = 0;
        const long frames = ov_read_float(&file, &pcm, 4096, &link);
        if (frames == 0) break;
        if (frames == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
        if (frames < 0) {
            failure = Describe(static_cast<int>(frames));
            break;
        }
        const vorbis_info* now = ov_info(&file, -1);
        if (!now || now->channels != channels || now->rate != frequency) {
            failure = "links of different formats in one stream";
            break;
        }
        if (samples.size() + static_cast<size_t>(frames) * channels > kMaxSamples) {
            failure = "longer than a clip can be";
            break;
        }
        for (long i = 0; i < frames; ++i)
            for (int ch = 0; ch < channels; ++ch)
                samples.push_back(Clamped(pcm[ch][i]));
    }
    ov_clear(&file);
    if (!failure.empty()) return *error = failure, nullptr;

    auto clip = Create("", 0, channels, static_cast<int>(frequency));
    clip->_data = std::move(samples);
    return clip;
}

}  // namespace Engine
