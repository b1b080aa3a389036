/*
 * Turns argv into a LaunchOptions by walking it once against a table of flags, each row holding a
 * name, its help and a handler that checks the value and stores it. The usage text is printed from
 * the same table. Values gather in a fresh LaunchOptions that replaces the caller's only when
 * everything has passed. The check of insets against window size, and the data folder, wait until
 * the loop is over, because flags may come in any order.
 */
#include "platform/device/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace Engine {

namespace {

using Handler = std::function<bool(const std::string& value, LaunchOptions*, std::string* why)>;

// One row per flag: add a flag here and it is parsed and listed in the usage text.
struct Flag {
    const char* name;
    const char* valueName;  // null for a flag without a value
    const char* help;
    // Returns false with the reason in *why, which the parser prefixes with the flag's name; a
    // flag without a value gets an empty string.
    Handler handle;
};

// Upper limit for a window side and for each inset. It also keeps the sum of two insets at 32768
// at most, far from overflowing an int.
constexpr int kMaxSide = 16384;

// Succeeds only if the number uses up the text: "10px" stops at 'p' and fails, as do a leading
// space or '+' and a value too large for int. *out may be written even on failure ("10px" leaves
// 10), so callers parse into a local first.
bool ParseInt(const std::string& text, int* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseDouble(const std::string& text, double* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    // from_chars reads "inf" and "nan" as numbers; isfinite turns them away, since a NaN would
    // slip past range checks such as dt <= 0.
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(*out);
}

// "L,T,R,B": four whole numbers of pixels, none negative.
bool ParseInsets(const std::string& text, ScreenState::Insets* out) {
    int values[4] = {};
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        // The first three fields end at a comma and the last takes all that remains, so in
        // "1,2,3,4,5" the last field is "4,5", which ParseInt refuses.
        const size_t comma = i < 3 ? text.find(',', start) : text.size();
        if (comma == std::string::npos) return false;
        if (!ParseInt(text.substr(start, comma - start), &values[i]) || values[i] < 0 ||
            values[i] > kMaxSide)
            return false;
        start = comma + 1;
    }
    *out = {values[0], values[1], values[2], values[3]};
    return true;
}

bool NonEmpty(const std::string& value, std::string* target, std::string* why) {
    if (value.empty()) {
        *why = "needs a non-empty value";
        return false;
    }
    *target = value;
    return true;
}

// Built on the first call and unchanged afterwards, so the pointers FindFlag returns stay valid.
// Handlers of flags without a value return the assignment itself, whose value is true, which
// reports success.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--help", nullptr, "show this help and exit",
         [](const std::string&, LaunchOptions* o, std::string*) { return o->help = true; }},
        {"--headless", nullptr, "no window: real GL through the offscreen driver",
         [](const std::string&, LaunchOptions* o, std::string*) { return o->headless = true; }},
        {"--frames", "N", "run N frames, then quit (default: until closed)",
         [](const std::string& v, LaunchOptions* o, std::string* why) {
             int n = 0;
             // Negative counts are refused, so -1, the default for running until quit, cannot be
             // typed; 0 is a valid count.
             if (!ParseInt(v, &n) || n < 0) {
                 *why = "needs a whole number of frames, 0 or more, got '" + v + "'";
                 return false;
             }
             o->frames = n;
             return true;
         }},
        {"--fixed-dt", "SECONDS", "advance time by SECONDS every frame (default: real time)",
         [](const std::string& v, LaunchOptions* o, std::string* why) {
             double dt = 0;
             if (!ParseDouble(v, &dt) || dt <= 0) {
                 *why = "needs a positive number of seconds, got '" + v + "'";
                 return false;
             }
             o->fixedDt = dt;
             return true;
         }},
        {"--screenshot", "PATH", "write the last frame to PATH as a PNG",
         [](const std::string& v, LaunchOptions* o, std::string* why) {
             return NonEmpty(v, &o->screenshot, why);
         }},
        {"--data-dir", "DIR", "keep saved data in DIR (default: $XDG_DATA_HOME/<app>)",
         [](const std::string& v, LaunchOptions* o, std::string* why) {
             return NonEmpty(v, &o->dataDir, why);
         }},
        {"--size", "WxH", "window size in pixels (default: 1280x800)",
         [](const std::string& v, LaunchOptions* o, std::string* why) {
             // Splits at the first 'x': "1280x800" gives 1280 and 800, while "1280x800x2" leaves
             // "800x2" for the height and fails.
             const size_t x = v.find('x');
             int w = 0, h = 0;
             if (x == std::string::npos || !ParseInt(v.substr(0, x), &w) ||
                 !ParseInt(v.substr(x + 1), &h) || w <= 0 || h <= 0 || w > kMaxSide ||
                 h > kMaxSide) {
                 *why = "needs WIDTHxHEIGHT, each 1 to " + std::to_string(kMaxSide) + ", got '" +
                        v + "'";
                 return false;
             }
             o->width = w;
             o->height = h;
             return true;
         }},
        {"--dpi", "N", "screen density in dots per inch (default: 96)",
         [](const std::string& v, LaunchOptions* o, std::string* why) {
             double dpi = 0;
             if (!ParseDouble(v, &dpi) || dpi <= 0 || dpi > 10000) {
                 *why = "needs a positive number of dots per inch, got '" + v + "'";
                 return false;
             }
             o->dpi = float(dpi);
             // Tells an explicit `--dpi 96` from the untouched default, which is also 96.
             o->dpiSet = true;
             return true;
         }},
        {"--antialias", "MODE",
         "edges: smooth (a post pass), msaa4, msaa2 or off (default: smooth)",
         [](const std::string& v, LaunchOptions* o, std::string* why) {
             if (v != "msaa4" && v != "msaa2" && v != "smooth" && v != "off") {
                 *why = "needs msaa4, msaa2, smooth or off, got '" + v + "'";
                 return false;
             }
             // Both fields are set on every choice, so a repeated flag fully replaces the earlier
             // one: msaa4 gives 4 samples without smoothing, smooth gives 0 samples with it, off
             // gives neither.
             o->msaaSamples = v == "msaa4" ? 4 : v == "msaa2" ? 2 : 0;
             o->smoothEdges = v == "smooth";
             return true;
         }},
        {"--safe-area", "L,T,R,B",
         "pixels cut from each edge for the safe area (a simulated notch)",
         [](const std::string& v, LaunchOptions* o, std::string* why) {
             // Only the single numbers are checked here; whether they leave any screen depends on
             // --size, which may come later, and is tested at the end of ParseCommandLine.
             if (!ParseInsets(v, &o->safeInsets)) {
                 *why =
                     "needs four whole numbers of pixels, 0 or more, as L,T,R,B, got '" + v + "'";
                 return false;
             }
             return true;
         }},
        {"--scene", "PATH", "start in this scene (default: Scenes/Main)",
         [](const std::string& v, LaunchOptions* o, std::string* why) {
             return NonEmpty(v, &o->scene, why);
         }},
        {"--list-characters", nullptr, "print the character names, one a line, and exit",
         [](const std::string&, LaunchOptions* o, std::string*) {
             return o->listCharacters = true;
         }},
        {"--character", "NAME",
         "paint this character in the viewer (taps select, drags turn, keys 1-9 paint)",
         [](const std::string& v, LaunchOptions* o, std::string* why) {
             return NonEmpty(v, &o->character, why);
         }},
        {"--pose", "N", "the pose of --character, 1 to 5 (default: 1)",
         [](const std::string& v, LaunchOptions* o, std::string* why) {
             int n = 0;
             if (!ParseInt(v, &n) || n < 1 || n > 5) {
                 *why = "needs a pose number from 1 to 5, got '" + v + "'";
                 return false;
             }
             o->pose = n;
             return true;
         }},
        {"--painted", nullptr,
         "with --character: a still picture of it, every layer filled (icons)",
         [](const std::string&, LaunchOptions* o, std::string*) { return o->painted = true; }},
        {"--report-timing", nullptr,
         "print when the window showed, the first frame and the settled frame (stderr)",
         [](const std::string&, LaunchOptions* o, std::string*) { return o->reportTiming = true; }},
        {"--replay", "FILE", "drive the app with the taps and keys of a replay script",
         [](const std::string& v, LaunchOptions* o, std::string* why) {
             return NonEmpty(v, &o->replay, why);
         }},
    };
    return flags;
}

const Flag* FindFlag(const std::string& name) {
    for (const Flag& flag : Flags())
        if (name == flag.name) return &flag;
    return nullptr;
}

// Absolute and canonical, so that every path made from it is too: the photo store refuses paths
// that are not. Levels that do not exist yet are only normalized.
std::string ResolvedFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path absolute = fs::absolute(folder, error);
    if (error) return folder;
    fs::path resolved = fs::weakly_canonical(absolute, error);
    // When links cannot be resolved, "." and ".." are still folded by text alone.
    if (error) resolved = absolute.lexically_normal();
    std::string text = resolved.string();
    // A trailing slash can survive the steps above, so "/data/app/" is cut to "/data/app"; the
    // size check keeps the root "/" from becoming empty.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

}  // namespace

std::string DefaultDataDir(const std::string& folderName) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is to be ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + folderName;
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset. The user database comes next, and "." is the last resort,
    // which ParseCommandLine then makes absolute.
    if (!home || !home[0]) {
        const passwd* user = getpwuid(getuid());
        home = user && user->pw_dir ? user->pw_dir : ".";
    }
    return std::string(home) + "/.local/share/" + folderName;
}

bool ParseCommandLine(int argc, char** argv, LaunchOptions* options, std::string* error) {
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    // Filled instead of *options, so a failure half way leaves the caller's options untouched. It
    // starts from the defaults, and only `app` is carried over.
    LaunchOptions parsed;
    parsed.app = options->app;
    bool flagsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        // rfind from position 0 is a starts-with test. Once `--` has been seen, even `--frames` is
        // kept as a plain argument.
        if (flagsEnded || arg.rfind("--", 0) != 0) {
            // A single dash with more behind it is refused rather than passed on, so `-h` is an
            // error; a lone "-" goes to `extra`.
            if (!flagsEnded && arg.size() > 1 && arg[0] == '-')
                return fail("unknown flag '" + arg + "' (see --help)");
            parsed.extra.push_back(arg);
            continue;
        }
        if (arg == "--") {
            flagsEnded = true;
            continue;
        }
        // Without '=' this is npos and substr takes the whole argument. Only the first '=' splits:
        // `--scene=a=b` has the value "a=b".
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const Flag* flag = FindFlag(name);
        if (!flag) return fail("unknown flag '" + name + "' (see --help)");
        std::string value;
        if (flag->valueName) {
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < argc && argv[i + 1] &&
                       std::string(argv[i + 1]).rfind("--", 0) != 0) {
                // Steps past the value so the loop does not read it again as an argument. A next
                // argument starting with "--" is not taken: `--frames --headless` reports a
                // missing value, while `--frames -1` reaches the handler and is refused there. A
                // value that itself starts with two dashes needs the '=' form.
                value = argv[++i];
            } else {
                return fail(name + " needs a value (" + flag->valueName + ")");
            }
        } else if (equals != std::string::npos) {
            return fail(name + " takes no value");
        }
        std::string why;
        if (!flag->handle(value, &parsed, &why)) return fail(name + " " + why);
    }
    // Runs after the loop, when the final size is known. At least one pixel must remain each way:
    // at width 1280, left 700 with right 580 is refused, with 579 it passes.
    const ScreenState::Insets& inset = parsed.safeInsets;
    if (inset.left + inset.right >= parsed.width || inset.top + inset.bottom >= parsed.height)
        return fail("--safe-area " + std::to_string(inset.left) + "," + std::to_string(inset.top) +
                    "," + std::to_string(inset.right) + "," + std::to_string(inset.bottom) +
                    " leaves no screen within " + std::to_string(parsed.width) + "x" +
                    std::to_string(parsed.height));
    if (parsed.dataDir.empty()) parsed.dataDir = DefaultDataDir(parsed.app.folderName);
    parsed.dataDir = ResolvedFolder(parsed.dataDir);
    *options = std::move(parsed);
    return true;
}

std::string UsageText(const std::string& program) {
    size_t width = 0;
    auto column = [](const Flag& flag) {
        return std::string(flag.name) + (flag.valueName ? std::string(" ") + flag.valueName : "");
    };
    for (const Flag& flag : Flags())
        width = std::max(width, column(flag).size());
    std::string text = "Usage: " + program + " [flags]\n\nFlags:\n";
    for (const Flag& flag : Flags()) {
        const std::string left = column(flag);
        std::string help = flag.help;
        if (const size_t at = help.find("<app>"); at != std::string::npos)
            help.replace(at, 5, program);
        // Pads to the longest entry plus two. `--safe-area L,T,R,B` has 19 characters, so
        // `--help`, with 6, gets 15 spaces and its text starts in line with the others.
        text += "  " + left + std::string(width - left.size() + 2, ' ') + help + "\n";
    }
    return text;
}

}  // namespace Engine
