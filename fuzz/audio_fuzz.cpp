// Feeds arbitrary bytes to clip decoding, WAV and Ogg Vorbis alike, as a sound file from outside
// would reach it. A decode must give a well-formed clip or an error, never crash or leak.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string error;
    auto clip = Engine::AudioClip::FromBytes(bytes, &error);
    if (!clip) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    // What the mixer relies on: whole frames of finite samples at full scale at most.
    if (clip->channels() < 1 || clip->frequency() < 1 ||
        clip->data().size() % clip->channels() != 0)
        __builtin_trap();
    for (float s : clip->data())
        if (!(std::fabs(s) <= 1.0f)) __builtin_trap();
    return 0;
}
