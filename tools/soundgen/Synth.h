#pragma once
// Building blocks of the generated sounds: soft voices (sine, rounded triangle, bell, reed,
// brass …) shaped by smooth envelopes and added into a mono buffer, soft drums, gentle filters,
// and level setting. Everything is plain arithmetic in a fixed order (the drums' noise too), so
// the same build always writes the same bytes.
#include <cstdint>
#include <vector>

namespace SoundGen {

using Buffer = std::vector<float>;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midi);

enum class Timbre {
    Sine,      // pure and round
    Flute,     // sine with a touch of second harmonic and slow vibrato
    Triangle,  // rounded triangle (odd harmonics falling fast)
    Bell,      // music-box bell: inharmonic partials that die away quickly
    Pluck,     // soft plucked string for bass lines
    Square,    // soft band-limited square: a friendly electronic bleep
    Reed,      // squeeze-box reed: bright harmonics and two voices beating slightly
    Brass,     // little trumpet: harmonics that open up after the attack
    Wood,      // xylophone bar: a round tone with a quick woody overtone
};

struct Note {
    double start;     // seconds
    double duration;  // seconds the key is held
    double midi;
    float gain;
    Timbre timbre;
    double attack = 0.02;
    double release = 0.25;
};

// Adds the note into `out` (sampled at `rate`), growing it when the note runs past its end.
// Harmonics above the rate's upper limit are left out, so high notes do not alias.
void AddNote(Buffer& out, int rate, const Note& note);

// A soft drum thump at `start` seconds: a low tone that falls in pitch, with a short knock on
// top so that small speakers carry it too.
void AddThump(Buffer& out, int rate, double start, float gain);
// A light snare-like tap: a burst of brushed noise over a short high tone. `seed` picks the
// noise, so that the same tap sounds the same on every run.
void AddTap(Buffer& out, int rate, double start, float gain, std::uint32_t seed);

// Deterministic pseudo-random numbers (xorshift), identical on every platform.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 1) {}
    std::uint32_t Next();
    // 0 <= value < n.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    // -1..1.
    float Signed() { return static_cast<float>(Next() % 65536) / 32768.0f - 1.0f; }

private:
    std::uint32_t state_;
};

// One-pole low-pass at `cutoffHz`, run forwards.
void LowPass(Buffer& samples, int rate, double cutoffHz);
// One-pole high-pass, to take away rumble and any offset.
void HighPass(Buffer& samples, int rate, double cutoffHz);
// A small soft room: a few damped feedback delays mixed in at `wet`.
void Room(Buffer& samples, int rate, float wet);
// Fades the first and last `seconds` in and out.
void FadeEnds(Buffer& samples, int rate, double seconds);
// Scales to the target RMS, but never lets the peak pass `maxPeak`.
void SetLevel(Buffer& samples, float targetRms, float maxPeak);

float RmsOf(const Buffer& samples);
float PeakOf(const Buffer& samples);

}  // namespace SoundGen
