#pragma once
// Every sound the app ships, by asset path (without extension, relative to the asset folder).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace SoundGen {

struct SoundFile {
    std::string path;  // "Music/Menu1"
    int rate;
    std::function<Buffer(int rate)> make;
};

const std::vector<SoundFile>& Catalogue();

// The encoder's VBR quality for every entry. Below it the clicks' sharp peaks start to move by
// more than half a decibel (0.3 and 0.4 do); here every file keeps its RMS and peak within 0.4 dB.
inline constexpr float kOggQuality = 0.5f;

// The Ogg Vorbis bytes of one entry's `samples`; false with `error` set when the encoder refuses
// them.
bool Encode(const SoundFile& file, const Buffer& samples, std::vector<std::uint8_t>* bytes,
            std::string* error);
// Synthesises and encodes one entry.
bool Render(const SoundFile& file, std::vector<std::uint8_t>* bytes, std::string* error);

// What a written file holds: the shipped Ogg Vorbis, or the same samples as a 16-bit WAV to
// measure the encoding against.
enum class Format { Ogg, Wav };

// Writes one entry as <dir>/<path>.ogg (or .wav), whole or not at all; false with `error` naming
// the file when it cannot be encoded or written.
bool Write(const std::string& dir, const SoundFile& file, std::string* error,
           Format format = Format::Ogg);
// Every entry of the catalogue, stopping at the first failure.
bool WriteAll(const std::string& dir, std::string* error, Format format = Format::Ogg);

}  // namespace SoundGen
