#pragma once
// Tunes: a gentle major-key piece from a style — soft pad chords, a plucked bass, a music-box
// arpeggio and a pentatonic melody built from two four-bar phrases that return with small
// changes, so that it sounds composed rather than random.
#include <cstdint>
#include <vector>

#include "Synth.h"

namespace SoundGen {

struct TuneStyle {
    std::uint32_t seed;
    int key;  // MIDI note of the tonic, around the octave below middle C to E4
    double bpm;
    int beatsPerBar;          // 3 or 4
    std::vector<int> verse;   // scale degrees (0 = I) of the chords, one per bar
    std::vector<int> bridge;  // the chords of the middle phrase
    double minSeconds;        // the tune is whole phrases at least this long
    Timbre lead = Timbre::Flute;
    float padGain = 0.05f;
    float arpGain = 0.045f;
};

// Mono samples at `rate`, levelled to about -14.5 dBFS RMS with peaks under -1.5 dBFS.
Buffer ComposeTune(const TuneStyle& style, int rate);

}  // namespace SoundGen
