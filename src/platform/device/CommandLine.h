#pragma once
// CommandLine: the `brushling` executable's flags, parsed into LaunchOptions.
//
// Flags take their value as the next argument or after '=' (`--frames 10`, `--frames=10`).
// Arguments that are not flags, and everything after `--`, go to `extra` in order.
// A flag given twice keeps the last value. `--help` still parses the rest, so a bad flag next
// to it is reported.
#include <string>
#include <vector>

namespace Engine {

struct LaunchOptions {
    bool help = false, headless = false;
    int frames = -1;     // -1: run until quit
    double fixedDt = 0;  // seconds per frame; 0 = real time
    std::string screenshot, dataDir, scene = "Scenes/Main", replay;
    int width = 1280, height = 800;
    float dpi = 96;
    bool dpiSet = false;
    bool listCharacters = false;
    std::string character;  // show this character instead of the app
    int pose = 1;           // its pose, 1 to 5
    bool painted = false;   // its layers filled with palette colours
    std::vector<std::string> extra;
};

// False with a one-line reason in *error for an unknown flag or a missing or bad value.
// `dataDir` is DefaultDataDir() unless --data-dir is given, made absolute against the working
// folder and canonical (links and ".." resolved), once, here.
bool ParseCommandLine(int argc, char** argv, LaunchOptions* options, std::string* error);

// `$XDG_DATA_HOME/brushling`, or `~/.local/share/brushling` when that is unset or relative.
std::string DefaultDataDir();

// Every flag with a one-line explanation, for --help.
std::string UsageText();

}  // namespace Engine
