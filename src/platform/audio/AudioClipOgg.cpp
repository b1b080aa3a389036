// Ogg Vorbis over libvorbisfile, the reference decoder. AudioClip::FromOgg reads the clip's bytes
// in memory as an unseekable stream: the clip is decoded front to back once, so nothing needs the
// seeking paths that scan a whole file for its links. The streaming decoder reads a seekable
// source and gives the same samples, a block at a time.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDecoder.h"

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

size_t ReadSource(void* into, size_t size, size_t count, void* source) {
    if (size == 0) return 0;
    return static_cast<ByteSource*>(source)->Read(into, size * count) / size;
}

int SeekSource(void* source, ogg_int64_t offset, int whence) {
    auto* from = static_cast<ByteSource*>(source);
    const ogg_int64_t base = whence == SEEK_CUR   ? from->Tell()
                             : whence == SEEK_END ? from->size()
                                                  : 0;
    return from->Seek(base + offset) ? 0 : -1;
}

long TellSource(void* source) {
    return static_cast<long>(static_cast<ByteSource*>(source)->Tell());
}

class OggDecoder : public AudioDecoder {
public:
    explicit OggDecoder(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}
    ~OggDecoder() override {
        if (open_) ov_clear(&file_);
    }

    bool Open(std::string* error) {
        const ov_callbacks callbacks{ReadSource, SeekSource, nullptr, TellSource};
        // On failure the library has already released what it took.
        if (const int status = ov_open_callbacks(source_.get(), &file_, nullptr, 0, callbacks);
            status < 0)
            return *error = Describe(status), false;
        open_ = true;
        const vorbis_info* info = ov_info(&file_, -1);
        channels_ = info ? info->channels : 0;
        const long frequency = info ? info->rate : 0;
        if (channels_ < 1 || frequency < 1 || frequency > 1'000'000)
            return *error = "an unsupported channel count or sample rate", false;
        frequency_ = static_cast<int>(frequency);
        frames_ = ov_pcm_total(&file_, -1);
        if (frames_ < 0) return *error = "the stream's length cannot be read", false;
        if (static_cast<std::uint64_t>(frames_) * channels_ > kMaxSamples)
            return *error = "longer than a clip can be", false;
        return true;
    }

    int Read(float* out, int maxFrames, std::string* error) override {
        for (;;) {
            float** pcm = nullptr;
            int link = 0;
            const long frames = ov_read_float(&file_, &pcm, maxFrames, &link);
            if (frames == 0) return 0;
            if (frames == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
            if (frames < 0) return *error = Describe(static_cast<int>(frames)), -1;
            const vorbis_info* now = ov_info(&file_, -1);
            if (!now || now->channels != channels_ || now->rate != frequency_)
                return *error = "links of different formats in one stream", -1;
            for (long i = 0; i < frames; ++i)
                for (int ch = 0; ch < channels_; ++ch)
                    *out++ = Clamped(pcm[ch][i]);
            return static_cast<int>(frames);
        }
    }

    bool Seek(std::int64_t frame, std::string* error) override {
        if (frame < 0 || frame > frames_) return *error = "a seek past the end", false;
        if (const int status = ov_pcm_seek(&file_, frame); status < 0)
            return *error = Describe(status), false;
        return true;
    }

private:
    std::unique_ptr<ByteSource> source_;
    OggVorbis_File file_{};
    bool open_ = false;
};

}  // namespace

std::unique_ptr<AudioDecoder> OpenOggDecoder(std::unique_ptr<ByteSource> source,
                                             std::string* error) {
    auto decoder = std::make_unique<OggDecoder>(std::move(source));
    if (!decoder->Open(error)) return nullptr;
    return decoder;
}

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
