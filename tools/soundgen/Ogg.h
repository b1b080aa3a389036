#pragma once
// Ogg Vorbis files of mono float samples, through libvorbisenc at a variable bit rate. The bytes
// depend only on the samples, the rate, the quality and the stream's serial number: nothing of
// the time or the machine goes into them.
#include <cstdint>
#include <string>
#include <vector>

namespace SoundGen {

// Samples in -1..1 (clamped); `quality` is libvorbisenc's VBR scale (-0.1 smallest .. 1 best).
// False with `error` set when the encoder refuses the rate or the quality.
bool EncodeOgg(const std::vector<float>& samples, int sampleRate, float quality,
               std::uint32_t serial, std::vector<std::uint8_t>* out, std::string* error);

}  // namespace SoundGen
