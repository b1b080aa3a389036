#pragma once
// Tunes: a cheerful major-key piece from a style — an accompaniment of chords and bass in one of
// a few grooves and a pentatonic melody built from two four-bar phrases that return with small
// changes, so that it sounds composed rather than random.
#include <cstdint>
#include <vector>

#include "Synth.h"

namespace SoundGen {

// How the chords and the bass are played under the melody.
enum class Groove {
    Lullaby,  // soft pad chords, a plucked bass on the strong beats, a music-box arpeggio
    Stomp,    // a bass note and a drum thump on every beat, heavy and light in turn: big feet
    Bleep,    // a bouncing octave bass, quick bleeping arpeggios, thumps and taps
    Shanty,   // six eighths to the bar: bass, squeeze-box chord, bass, chord — a rocking boat
    March,    // oom-pah bass and brass chords over a little drum, opened by a fanfare
};

struct TuneStyle {
    std::uint32_t seed;
    int key;  // MIDI note of the tonic, around the octave below middle C to E4
    double bpm;
    int beatsPerBar;          // 3 or 4; 6 for the shanty's eighths
    std::vector<int> verse;   // scale degrees (0 = I) of the chords, one per bar
    std::vector<int> bridge;  // the chords of the middle phrase
    double minSeconds;        // the tune is whole phrases at least this long
    Timbre lead = Timbre::Flute;
    float padGain = 0.05f;
    float arpGain = 0.045f;
    Groove groove = Groove::Lullaby;
    double legato = 0.9;  // how much of its length each melody note is held
    bool leaps = false;   // a melody of wider steps, as in a fanfare
};

// Mono samples at `rate`, levelled to about -14.5 dBFS RMS with peaks under -1.5 dBFS.
Buffer ComposeTune(const TuneStyle& style, int rate);

}  // namespace SoundGen
