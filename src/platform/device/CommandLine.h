#pragma once
// CommandLine: the app executable's flags, parsed into LaunchOptions.
//
// Flags take their value as the next argument or after '=' (`--frames 10`, `--frames=10`).
// Arguments that are not flags, and everything after `--`, go to `extra` in order.
// A flag given twice keeps the last value. `--help` still parses the rest, so a bad flag next
// to it is reported.
#include <string>
#include <vector>

#include "platform/core/AppIdentity.h"
#include "platform/core/ScreenState.h"

namespace Engine {

struct LaunchOptions {
    // Who the app is: set by the app before parsing and kept by it, never given by a flag.
    AppIdentity app;
    bool help = false, headless = false;
    int frames = -1;     // -1: run until quit
    double fixedDt = 0;  // seconds per frame; 0 = real time
    std::string screenshot, dataDir, scene = "Scenes/Main", replay;
    int width = 1280, height = 800;
    float dpi = 96;
    bool dpiSet = false;
    // Anti-aliasing: multisampling with this many samples (0: off), or the smoothing post pass,
    // which costs a fraction of multisampling on a software rasteriser and looks as smooth.
    int msaaSamples = 0;
    bool smoothEdges = true;
    ScreenState::Insets safeInsets;  // a simulated notch: pixels cut from each edge
    bool listCharacters = false;
    std::string character;      // show this character instead of the app
    int pose = 1;               // its pose, 1 to 5
    bool painted = false;       // its layers filled with palette colours
    bool reportTiming = false;  // print the launch's milestones (StartupTiming)
    std::vector<std::string> extra;
};

// False with a one-line reason in *error for an unknown flag or a missing or bad value.
// `dataDir` is DefaultDataDir(app.folderName) unless --data-dir is given, made absolute against
// the working folder and canonical (links and ".." resolved), once, here. `options->app` is kept.
bool ParseCommandLine(int argc, char** argv, LaunchOptions* options, std::string* error);

// `$XDG_DATA_HOME/<folderName>`, or `~/.local/share/<folderName>` when that is unset or relative.
std::string DefaultDataDir(const std::string& folderName);

// Every flag with a one-line explanation, for --help, headed by the usage line of `program`.
std::string UsageText(const std::string& program);

}  // namespace Engine
