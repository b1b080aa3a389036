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

// The WAV bytes of one entry.
std::vector<std::uint8_t> Render(const SoundFile& file);

// Writes every entry as <dir>/<path>.wav; false with `error` set when a file cannot be written.
bool WriteAll(const std::string& dir, std::string* error);

}  // namespace SoundGen
