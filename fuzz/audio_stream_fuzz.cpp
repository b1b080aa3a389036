// Feeds arbitrary bytes to the streaming decoders, WAV and Ogg Vorbis alike, as a music file from
// outside would reach them: open, read in blocks, seek back and read again. Every step must give
// finite samples at full scale at most or an error, never crash, hang or leak.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioDecoder.h"

namespace {

// Reads to the end (at most `limit` frames); false when a sample is out of range.
bool ReadAll(Engine::AudioDecoder& decoder, std::int64_t limit) {
    std::vector<float> block(size_t(1024) * decoder.channels());
    std::string error;
    for (std::int64_t read = 0; read < limit;) {
        const int got = decoder.Read(block.data(), 1024, &error);
        if (got < 0) return !error.empty();
        if (got == 0 || got > 1024) return got == 0;
        for (size_t i = 0; i < size_t(got) * decoder.channels(); ++i)
            if (!(std::fabs(block[i]) <= 1.0f)) return false;
        read += got;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto decoder = Engine::AudioDecoder::Open(
        Engine::ByteSource::Memory(std::vector<std::uint8_t>(data, data + size)), &error);
    if (!decoder) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    if (decoder->channels() < 1 || decoder->frequency() < 1 || decoder->frames() < 0)
        __builtin_trap();
    // A damaged stream may decode more or fewer frames than its headers claim; bound the work.
    const std::int64_t limit = std::min<std::int64_t>(decoder->frames() + 8192, 1 << 20);
    if (!ReadAll(*decoder, limit)) __builtin_trap();
    for (std::int64_t to : {decoder->frames() / 2, std::int64_t{0}, decoder->frames()}) {
        if (!decoder->Seek(to, &error)) {
            if (error.empty()) __builtin_trap();
            continue;
        }
        if (!ReadAll(*decoder, 4096)) __builtin_trap();
    }
    if (decoder->Seek(decoder->frames() + 1, &error)) __builtin_trap();
    return 0;
}
