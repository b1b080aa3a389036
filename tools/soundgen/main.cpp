// soundgen: writes the app's music and sound effects as Ogg Vorbis files under the given asset
// folder.
#include <cstdio>
#include <string>

#include "Catalogue.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <asset folder>\n");
        return 2;
    }
    std::string error;
    if (!SoundGen::WriteAll(argv[1], &error)) {
        std::fprintf(stderr, "soundgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
