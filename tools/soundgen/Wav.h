#pragma once
// WAV files of mono samples as 16-bit PCM: the plain reference that an encoded file is measured
// against.
#include <cstdint>
#include <vector>

namespace SoundGen {

// Samples in -1..1 (clamped), rounded to the nearest 16-bit step.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace SoundGen
