// soundgen: writes the app's music and sound effects as Ogg Vorbis files under the given asset
// folder; with --wav, the same samples as WAV files instead, to measure the encoding against.
#include <cstdio>
#include <string>

#include "Catalogue.h"

int main(int argc, char** argv) {
    const bool wav = argc == 3 && std::string(argv[1]) == "--wav";
    if (argc != 2 && !wav) {
        std::fprintf(stderr, "usage: soundgen [--wav] <folder>\n");
        return 2;
    }
    std::string error;
    const auto format = wav ? SoundGen::Format::Wav : SoundGen::Format::Ogg;
    if (!SoundGen::WriteAll(argv[argc - 1], &error, format)) {
        std::fprintf(stderr, "soundgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
