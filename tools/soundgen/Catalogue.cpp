/*
 * Holds the table of sounds and turns its entries into files on disk. An entry carries a path, a
 * sample rate and a callable, and nothing is synthesised until Render or Write invokes that
 * callable. WriteAll walks the table and calls Write, which goes through Render and Encode for
 * Ogg, or straight to EncodeWav for WAV. The finished bytes go to a temporary file that is renamed
 * over the target, so the directory of the target must exist before the stream is opened.
 */
#include "Catalogue.h"

#include <filesystem>
#include <fstream>

#include "Effects.h"
#include "Music.h"
#include "Ogg.h"
#include "Wav.h"

namespace SoundGen {

namespace {

constexpr int kMusicRate = 22050;
constexpr int kEffectRate = 44100;

// The style arrives by value, and the last three parameters overwrite its groove, legato and leaps
// whatever the braced initialiser put there. The lambda captures its own copy, so it stays valid
// after this call returns.
SoundFile Tune(const std::string& name, TuneStyle style, Groove groove = Groove::Lullaby,
               double legato = 0.9, bool leaps = false) {
    style.groove = groove;
    style.legato = legato;
    style.leaps = leaps;
    return {"Music/" + name, kMusicRate, [style](int rate) { return ComposeTune(style, rate); }};
}

// A fixed serial number per file, so that every build writes the same bytes (FNV-1a of the path).
std::uint32_t SerialOf(const std::string& path) {
    // Unsigned arithmetic wraps modulo 2^32, which the hash relies on. Reading the path as
    // unsigned char keeps bytes above 127 from being sign-extended and changing the result between
    // platforms.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : path)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references to its
// entries stay valid.
const std::vector<SoundFile>& Catalogue() {
    // Degrees: 0 = I, 3 = IV, 4 = V, 5 = vi, 2 = iii.
    static const std::vector<SoundFile> all = {
        Tune("Menu1", {11, 60, 104, 4, {0, 4, 5, 3}, {5, 3, 0, 4}, 70}),
        Tune("Menu2", {23, 53, 96, 4, {0, 5, 3, 4}, {3, 0, 3, 4}, 70}),
        Tune("Menu3", {37, 55, 112, 4, {0, 3, 0, 4}, {5, 3, 0, 4}, 70}),
        Tune("Fairy",
             {41, 62, 100, 4, {0, 3, 4, 0}, {5, 3, 4, 4}, 40, Timbre::Flute, 0.04f, 0.06f}),
        Tune("Princess", {53, 58, 88, 4, {0, 2, 3, 4}, {5, 3, 0, 4}, 40}),
        Tune("Dancer",
             {67, 57, 138, 3, {0, 3, 4, 0}, {5, 3, 4, 4}, 40, Timbre::Flute, 0.045f, 0.05f}),
        Tune("Astronaut",
             {79, 52, 80, 4, {0, 3, 5, 4}, {3, 5, 3, 4}, 40, Timbre::Sine, 0.07f, 0.05f}),
        Tune("Dinosaur",
             {89, 48, 100, 4, {0, 0, 3, 4}, {3, 3, 0, 4}, 40, Timbre::Wood, 0.06f, 0.07f},
             Groove::Stomp, 0.5),
        Tune("Robot",
             {97, 55, 126, 4, {0, 4, 5, 4}, {3, 4, 3, 4}, 40, Timbre::Square, 0.03f, 0.03f},
             Groove::Bleep, 0.6),
        // Six eighths to the bar, 210 eighths a minute: a rocking 35 bars a minute.
        Tune("Pirate",
             {101, 50, 210, 6, {0, 4, 0, 4}, {3, 0, 4, 0}, 40, Timbre::Reed, 0.04f, 0.035f},
             Groove::Shanty, 0.85),
        Tune("Knight",
             {103, 53, 104, 4, {0, 4, 3, 4}, {3, 0, 5, 4}, 40, Timbre::Brass, 0.035f, 0.03f},
             Groove::March, 0.7, true),
        {"Sounds/Click1", kEffectRate, [](int r) { return MakeClick(r, 0); }},
        {"Sounds/Click2", kEffectRate, [](int r) { return MakeClick(r, 1); }},
        {"Sounds/Click3", kEffectRate, [](int r) { return MakeClick(r, 2); }},
        {"Sounds/SelectPart", kEffectRate, MakeSelectPart},
        {"Sounds/Sparkle", kEffectRate, MakeSparkle},
        {"Sounds/Shutter", kEffectRate, MakeShutter},
        {"Sounds/Win", kEffectRate, MakeWin},
    };
    return all;
}

// The serial depends on the path alone: new samples under the same path keep it, while renaming an
// entry changes its bytes.
bool Encode(const SoundFile& file, const Buffer& samples, std::vector<std::uint8_t>* bytes,
            std::string* error) {
    return EncodeOgg(samples, file.rate, kOggQuality, SerialOf(file.path), bytes, error);
}

bool Render(const SoundFile& file, std::vector<std::uint8_t>* bytes, std::string* error) {
    return Encode(file, file.make(file.rate), bytes, error);
}

bool Write(const std::string& dir, const SoundFile& file, std::string* error, Format format) {
    const std::filesystem::path base = std::filesystem::path(dir) / file.path;
    // The extension is appended as text, so a dot inside an entry's path would survive.
    const std::filesystem::path target = base.string() + (format == Format::Ogg ? ".ogg" : ".wav");
    std::vector<std::uint8_t> bytes;
    if (format == Format::Wav)
        bytes = EncodeWav(file.make(file.rate), file.rate);
    else if (std::string why; !Render(file, &bytes, &why))
        return *error = "cannot encode " + target.string() + ": " + why, false;
    // This error code is not tested here: if the directory cannot be made, the stream below fails
    // to open and the check after close reports it.
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    // Whole or not at all: a half-written file must never look like a finished one.
    const std::filesystem::path temp = target.string() + ".tmp";
    std::ofstream out(temp, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();  // a full disk may only show when the last bytes go out
    // Stream failure is sticky, so this one test covers a failed open, a short write and a failed
    // close.
    if (!out) {
        std::filesystem::remove(temp, ec);
        return *error = "cannot write " + target.string(), false;
    }
    // The temporary file sits in the target's own directory, so the rename stays on one file
    // system and replaces an existing target.
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        // Copy the message first, because the remove below overwrites ec.
        const std::string why = ec.message();
        std::filesystem::remove(temp, ec);
        return *error = "cannot write " + target.string() + ": " + why, false;
    }
    // An older build's WAV of the same name would only take space beside it.
    if (format == Format::Ogg) std::filesystem::remove(base.string() + ".wav", ec);
    return true;
}

// Files written before a failure stay on disk.
bool WriteAll(const std::string& dir, std::string* error, Format format) {
    for (const SoundFile& file : Catalogue())
        if (!Write(dir, file, error, format)) return false;
    return true;
}

}  // namespace SoundGen
