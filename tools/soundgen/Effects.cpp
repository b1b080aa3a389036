/*
 * Builds the short effects as sample buffers. The click and the shutter size their buffer up front
 * and compute samples directly, while the others start empty and mix notes in with AddNote. They
 * all end in Finish, which filters, fades and levels the result, so gains inside an effect matter
 * only relative to each other.
 */
#include "Effects.h"

#include <cmath>

namespace SoundGen {

namespace {

// The order matters: filtering can leave the ends away from zero, so the fades follow it, and both
// change the loudness, so the level is set last.
void Finish(Buffer& b, int rate, double cutoff, float rms, float peak) {
    HighPass(b, rate, 60);
    LowPass(b, rate, cutoff);
    FadeEnds(b, rate, 0.004);
    SetLevel(b, rms, peak);
}

}  // namespace

Buffer MakeClick(int rate, int variant) {
    static const double pitches[3] = {76, 79, 74};  // E5, G5, D5
    Buffer b;
    // Larger variants wrap round, so 4 sounds like 1. A negative one would index before the table.
    const double midi = pitches[variant % 3];
    // A quick pitch drop makes a round "tock" rather than a beep.
    const size_t n = static_cast<size_t>(0.09 * rate);
    b.assign(n, 0.0f);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The pitch starts at one and a half times the note and settles within a few hundredths of
        // a second: E5, about 659 Hz, begins near 989 Hz and is down to about 780 Hz after 11 ms.
        const double hz = NoteHz(midi) * (1.0 + 0.5 * std::exp(-t * 90.0));
        // Phase is accumulated sample by sample because the frequency moves; multiplying the
        // current frequency by t would give the wrong pitch during the drop.
        phase += 6.283185307179586 * hz / rate;
        // The first factor rises from zero in about a millisecond to avoid a pop at the start. The
        // second has fallen to about 0.007 by the end of the 0.09 s buffer.
        const double env = (1 - std::exp(-t * 2000.0)) * std::exp(-t * 55.0);
        b[i] = static_cast<float>(env * (std::sin(phase) + 0.2 * std::sin(2 * phase)));
    }
    Finish(b, rate, 3500, 0.09f, 0.45f);
    return b;
}

Buffer MakeSelectPart(int rate) {
    Buffer b;
    AddNote(b, rate, {0.0, 0.08, 72, 0.5f, Timbre::Bell, 0.004, 0.25});   // C5
    AddNote(b, rate, {0.07, 0.12, 79, 0.45f, Timbre::Bell, 0.004, 0.3});  // G5
    AddNote(b, rate, {0.0, 0.2, 60, 0.2f, Timbre::Sine, 0.01, 0.2});
    Finish(b, rate, 4500, 0.1f, 0.5f);
    return b;
}

Buffer MakeSparkle(int rate) {
    Buffer b;
    static const double notes[6] = {84, 86, 88, 91, 93, 96};  // C6 D6 E6 G6 A6 C7, pentatonic
    // Starts are 55 ms apart, so the notes overlap, and the gain falls from 0.32 to 0.17 as the
    // pitch climbs.
    for (int i = 0; i < 6; ++i)
        AddNote(b, rate, {i * 0.055, 0.05, notes[i], 0.32f - 0.03f * i, Timbre::Bell, 0.003, 0.35});
    Finish(b, rate, 5000, 0.06f, 0.35f);
    return b;
}

Buffer MakeShutter(int rate) {
    // Two soft clacks of filtered noise over a low thump: the blade opening and closing.
    Random random(77);
    const size_t n = static_cast<size_t>(0.22 * rate);
    Buffer b(n, 0.0f);
    const double clacks[2] = {0.0, 0.085};
    for (double start : clacks) {
        const size_t first = static_cast<size_t>(start * rate);
        // Both clacks run to the end of the buffer and add up. When the second starts at 85 ms,
        // the first one's noise has all but gone and its thump is near 3 percent.
        for (size_t i = first; i < n; ++i) {
            const double t = static_cast<double>(i - first) / rate;
            b[i] += static_cast<float>(std::exp(-t * 120.0) * random.Signed() * 0.6);
            b[i] += static_cast<float>(std::exp(-t * 40.0) *
                                       std::sin(6.283185307179586 * 140.0 * t) * 0.5);
        }
    }
    // This pass comes on top of the one in Finish, so the noise loses more of its highs than the
    // other effects do.
    LowPass(b, rate, 2500);
    Finish(b, rate, 3000, 0.09f, 0.5f);
    return b;
}

Buffer MakeWin(int rate) {
    Buffer b;
    // C5 E5 G5 then a held C major chord with a bell on top.
    static const double run[3] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        AddNote(b, rate, {i * 0.16, 0.14, run[i], 0.3f, Timbre::Flute, 0.01, 0.15});
        AddNote(b, rate, {i * 0.16, 0.1, run[i] + 12, 0.12f, Timbre::Bell, 0.004, 0.3});
    }
    // The chord enters at 0.48 s, exactly where a fourth note of the 0.16 s run would fall, so the
    // pulse is not broken.
    for (double midi : {60.0, 64.0, 67.0, 72.0})
        AddNote(b, rate, {0.48, 0.9, midi, 0.14f, Timbre::Triangle, 0.03, 0.8});
    AddNote(b, rate, {0.48, 0.9, 84, 0.16f, Timbre::Bell, 0.004, 1.0});
    AddNote(b, rate, {0.48, 0.7, 48, 0.25f, Timbre::Pluck, 0.01, 0.6});
    // Room comes before Finish so that whatever it adds is filtered, faded and counted in the
    // final level too.
    Room(b, rate, 0.2f);
    Finish(b, rate, 4500, 0.12f, 0.6f);
    return b;
}

}  // namespace SoundGen
