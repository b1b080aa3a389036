#pragma once
// 16-bit PCM WAV files of mono float samples.
#include <cstdint>
#include <vector>

namespace SoundGen {

// Samples in -1..1 (clamped), rounded to the nearest 16-bit step.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace SoundGen
