/*
 * Composes a complete tune from a style and returns it as samples. ComposeTune draws two four-bar
 * phrases from a seeded Random, derives an answer from the first, then lays sections end to end by
 * advancing one running time while PlayChords and PlayMelody mix into a shared buffer. Melody
 * stays in beats and ladder steps until PlayMelody converts it to seconds and MIDI notes. Random
 * draws are consumed in a fixed order, so one draw more or less in MakePhrase changes the notes
 * that follow it for the same seed.
 */
#include "Music.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace SoundGen {

namespace {

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
// The major scale without its fourth and seventh (5 and 11), so no two melody steps lie a semitone
// apart.
constexpr int kPentatonic[5] = {0, 2, 4, 7, 9};
constexpr int kLadder = 11;  // melody steps: two octaves of the pentatonic scale and the top tonic

struct MelodyNote {
    double beat;  // from the start of the phrase
    // Nominal length: PlayMelody scales it by the style's legato, so the sounding note may be
    // shorter.
    double beats;
    int step;  // on the pentatonic ladder
};
using Phrase = std::vector<MelodyNote>;

// Five steps make an octave, starting one octave above the key. With key 60, step 5 gives 84 and
// step 7 gives 60 + 12 + 12 + 4 = 88. Steps must not be negative, or the remainder would index
// before the table.
int LadderMidi(int key, int step) {
    return key + 12 + 12 * (step / 5) + kPentatonic[step % 5];
}

// Stacks two thirds within the scale, carrying into the next octave past the seventh degree.
// Degree 4 in key 60 takes scale places 4, 6 and 8, giving 67, 71 and 74. The grooves index the
// result directly and rely on its three notes.
std::vector<int> ChordMidi(int key, int degree) {
    std::vector<int> notes;
    for (int i = 0; i < 3; ++i) {
        const int d = degree + 2 * i;
        notes.push_back(key + kMajor[d % 7] + 12 * (d / 7));
    }
    return notes;
}

// Octaves are ignored. Only a zero remainder is tested, so a note below the chord tone works as
// well as one above.
bool InChord(int midi, const std::vector<int>& chord) {
    for (int c : chord)
        if ((midi - c) % 12 == 0) return true;
    return false;
}

// The lengths in a row must add up to the bar, because MakePhrase lays them from the bar line
// without checking; a longer row would run into the next bar.
const std::vector<std::vector<double>>& Rhythms(int beatsPerBar) {
    static const std::vector<std::vector<double>> four = {
        {1, 1, 1, 1}, {2, 1, 1}, {1, 1, 2}, {1.5, 0.5, 2}, {0.5, 0.5, 1, 2}, {1, 0.5, 0.5, 2}};
    static const std::vector<std::vector<double>> three = {
        {1, 1, 1}, {2, 1}, {1.5, 0.5, 1}, {1, 0.5, 0.5, 1}, {3}};
    // Eighths of a 6/8 bar: the long-short swing of a shanty.
    static const std::vector<std::vector<double>> six = {
        {2, 1, 2, 1}, {3, 2, 1}, {2, 1, 3}, {1, 1, 1, 2, 1}, {3, 3}};
    // Any count other than six or three falls back to the four-beat table.
    if (beatsPerBar == 6) return six;
    return beatsPerBar == 3 ? three : four;
}

// Four bars over `chords`: a walk of small steps that lands on a chord tone at each bar's start
// and, with `cadence`, on the tonic at the end.
Phrase MakePhrase(Random& random, const TuneStyle& style, const std::vector<int>& chords,
                  int startStep, bool cadence) {
    Phrase phrase;
    int step = startStep;
    const auto& rhythms = Rhythms(style.beatsPerBar);
    for (int bar = 0; bar < 4; ++bar) {
        // Shorter progressions repeat within the phrase, but an empty one would divide by zero.
        const std::vector<int> chord = ChordMidi(style.key, chords[bar % chords.size()]);
        const bool last = bar == 3;
        // The final bar draws no rhythm: it is one long note and one beat, 3 + 1 in a four-beat
        // bar. The ending below depends on there being exactly these two notes.
        std::vector<double> rhythm =
            last ? std::vector<double>{static_cast<double>(style.beatsPerBar - 1), 1.0}
                 : rhythms[random.Below(static_cast<int>(rhythms.size()))];
        double beat = bar * style.beatsPerBar;
        for (size_t i = 0; i < rhythm.size(); ++i) {
            // The phrase's first note takes no random step, so the caller's start step sets the
            // opening pitch, moved at most to fit the chord.
            if (i > 0 || bar > 0) {
                // Repeated entries act as weights: one step up or down is twice as likely here as
                // any other move. Both tables need nine entries to match the draw in Below.
                static const int steps[] = {-2, -1, -1, 1, 1, 2, 0, 3, -3};
                // Here the doubled entries are three steps up and three down, which gives a bolder
                // line.
                static const int leaps[] = {-3, -2, 2, 3, 0, 3, -3, 1, -1};
                step += (style.leaps ? leaps : steps)[random.Below(9)];
            }
            // Keep to the middle of the range, leaning back towards it.
            if (step < 2) step = 2 + random.Below(2);
            // A step of 10 falls back to 7 or 8, just as one below 2 returns to 2 or 3. The extra
            // draw happens only when the walk has strayed.
            if (step > kLadder - 2) step = kLadder - 3 - random.Below(2);
            if (i == 0) {
                // Tries the step itself, then one above, then one below; if none fits, the third
                // move returns it to where it was. In key 60 over degree 4, step 5 (84) is no
                // chord tone, so it moves to step 6 (86). Running after the range limits, this can
                // reach steps 1 and 10, both still on the ladder.
                for (int d = 0; d < 3 && !InChord(LadderMidi(style.key, step), chord); ++d)
                    step += (d % 2 == 0) ? 1 : -2;
            }
            phrase.push_back({beat, rhythm[i], step});
            beat += rhythm[i];
        }
        if (last) {
            // The long note rests on the tonic (a cadence) or on the fifth (an open end).
            const int target = cadence ? 5 : 3;
            // Overwrites what the walk chose for the long note, which is the last but one entry.
            phrase[phrase.size() - 2].step = target;
            // An open end moves on from the fifth to the sixth at step 4, while a cadence repeats
            // the tonic.
            phrase.back().step = target + (cadence ? 0 : 1);
            // A quarter of a beat is left silent before the next phrase begins.
            phrase.back().beats = 0.75;
        }
    }
    return phrase;
}

// The root goes an octave below the key: degree 4 in key 60 gives 48 + 7 = 55.
int BassMidi(const TuneStyle& style, int degree) {
    return style.key - 12 + kMajor[degree % 7];
}

void PlayLullaby(Buffer& out, int rate, const TuneStyle& style, const std::vector<int>& chords,
                 double start, double beatSeconds, bool arpeggio) {
    const double bar = beatSeconds * style.beatsPerBar;
    for (int b = 0; b < 4; ++b) {
        const int degree = chords[b % chords.size()];
        const std::vector<int> chord = ChordMidi(style.key, degree);
        const double t = start + b * bar;
        for (int midi : chord)
            AddNote(out, rate,
                    {t, bar * 0.92, midi - 12.0, style.padGain, Timbre::Triangle, 0.35, 0.6});
        const int root = BassMidi(style, degree);
        AddNote(out, rate,
                {t, beatSeconds * 1.5, static_cast<double>(root), 0.16f, Timbre::Pluck, 0.01, 0.2});
        // The second bass note is a fifth above the root on the third beat, which in a three-beat
        // bar is the last one.
        AddNote(
            out, rate,
            {t + beatSeconds * 2, beatSeconds * 0.9, root + 7.0, 0.11f, Timbre::Pluck, 0.01, 0.2});
        if (!arpeggio) continue;
        // Index 3 stands for the root an octave up. A four-beat bar plays the whole pattern in
        // eighths; a three-beat bar plays six of them and stops before that top note.
        const int order[8] = {0, 1, 2, 1, 0, 1, 2, 3};
        const int eighths = style.beatsPerBar * 2;
        for (int e = 0; e < eighths; ++e) {
            const int i = order[e % 8];
            const int midi = i == 3 ? chord[0] + 12 : chord[i];
            AddNote(out, rate,
                    {t + e * beatSeconds / 2, beatSeconds * 0.4, midi + 12.0, style.arpGain,
                     Timbre::Bell, 0.005, 0.3});
        }
    }
}

void PlayStomp(Buffer& out, int rate, const TuneStyle& style, const std::vector<int>& chords,
               double start, double beatSeconds, bool busy) {
    const double bar = beatSeconds * style.beatsPerBar;
    for (int b = 0; b < 4; ++b) {
        const int degree = chords[b % chords.size()];
        const std::vector<int> chord = ChordMidi(style.key, degree);
        const double t = start + b * bar;
        for (int midi : chord)
            AddNote(out, rate,
                    {t, bar * 0.9, midi - 12.0, style.padGain, Timbre::Triangle, 0.2, 0.5});
        const int root = BassMidi(style, degree);
        for (int beat = 0; beat < style.beatsPerBar; ++beat) {
            // Even beats carry the root and a strong thump, odd beats the fifth and a weaker one,
            // which makes the stamping gait.
            const bool heavy = beat % 2 == 0;
            const double at = t + beat * beatSeconds;
            AddNote(out, rate,
                    {at, beatSeconds * 0.5, root + (heavy ? 0.0 : 7.0), heavy ? 0.14f : 0.1f,
                     Timbre::Pluck, 0.008, 0.15});
            AddThump(out, rate, at, heavy ? 0.12f : 0.06f);
        }
        // Pad, bass and thumps play regardless; only the run is optional. Its three notes split
        // the last beat evenly, so the next would land on the bar line.
        if (!busy) continue;
        // A playful run up the chord into the next bar.
        for (int i = 0; i < 3; ++i)
            AddNote(out, rate,
                    {t + bar - beatSeconds + i * beatSeconds / 3, beatSeconds * 0.25,
                     chord[size_t(i)] + 12.0, style.arpGain, Timbre::Wood, 0.004, 0.15});
    }
}

void PlayBleep(Buffer& out, int rate, const TuneStyle& style, const std::vector<int>& chords,
               double start, double beatSeconds, bool busy) {
    const double bar = beatSeconds * style.beatsPerBar;
    for (int b = 0; b < 4; ++b) {
        const int degree = chords[b % chords.size()];
        const std::vector<int> chord = ChordMidi(style.key, degree);
        const double t = start + b * bar;
        for (int midi : chord)
            AddNote(out, rate, {t, bar * 0.9, midi - 12.0, style.padGain, Timbre::Sine, 0.1, 0.4});
        const int root = BassMidi(style, degree);
        // The bass hops between root and octave on successive eighths, eight notes in a four-beat
        // bar.
        for (int e = 0; e < style.beatsPerBar * 2; ++e)
            AddNote(out, rate,
                    {t + e * beatSeconds / 2, beatSeconds * 0.3, root + (e % 2 ? 12.0 : 0.0), 0.14f,
                     Timbre::Pluck, 0.005, 0.08});
        for (int beat = 0; beat < style.beatsPerBar; ++beat) {
            const double at = t + beat * beatSeconds;
            // Thumps and taps alternate by beat. The number given to AddTap comes from the beat
            // alone, so successive bars pass the same ones.
            if (beat % 2 == 0)
                AddThump(out, rate, at, 0.2f);
            else
                AddTap(out, rate, at, 0.16f, 1000u + static_cast<std::uint32_t>(beat));
        }
        if (!busy) continue;
        // Sixteenths this time: a four-beat bar runs through the pattern twice, with 3 again
        // meaning the root an octave up.
        const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int s = 0; s < style.beatsPerBar * 4; ++s) {
            const int i = order[s % 8];
            const int midi = i == 3 ? chord[0] + 12 : chord[size_t(i)];
            AddNote(out, rate,
                    {t + s * beatSeconds / 4, beatSeconds * 0.12, midi + 12.0, style.arpGain,
                     Timbre::Square, 0.003, 0.05});
        }
    }
}

// Needs six beats to the bar. The halves are fixed at three beats each, so another count would put
// notes out of step with the bar length used for the chord changes.
void PlayShanty(Buffer& out, int rate, const TuneStyle& style, const std::vector<int>& chords,
                double start, double beatSeconds, bool busy) {
    const double bar = beatSeconds * style.beatsPerBar;
    for (int b = 0; b < 4; ++b) {
        const int degree = chords[b % chords.size()];
        const std::vector<int> chord = ChordMidi(style.key, degree);
        const double t = start + b * bar;
        const int root = BassMidi(style, degree);
        // Bass on the first and fourth eighth, the squeeze-box answering on the third and sixth.
        for (int half = 0; half < 2; ++half) {
            const double at = t + half * 3 * beatSeconds;
            AddNote(out, rate,
                    {at, beatSeconds * 1.6, root + (half ? 7.0 : 0.0), 0.18f, Timbre::Pluck, 0.008,
                     0.15});
            // These chords sound at their own pitch, not an octave down as the pads of the other
            // grooves do.
            for (int midi : chord)
                AddNote(out, rate,
                        {at + 2 * beatSeconds, beatSeconds * 0.7, static_cast<double>(midi),
                         style.padGain, Timbre::Reed, 0.01, 0.08});
            if (busy) AddTap(out, rate, at + 2 * beatSeconds, 0.1f, 2000u + half);
        }
        // The sustained chord belongs to the busy version only and takes arpGain, since padGain
        // already sets the off-beat chords.
        if (busy)
            for (int midi : chord)
                AddNote(out, rate,
                        {t, bar * 0.9, midi - 12.0, style.arpGain, Timbre::Triangle, 0.2, 0.4});
    }
}

void PlayMarch(Buffer& out, int rate, const TuneStyle& style, const std::vector<int>& chords,
               double start, double beatSeconds, bool busy) {
    const double bar = beatSeconds * style.beatsPerBar;
    for (int b = 0; b < 4; ++b) {
        const int degree = chords[b % chords.size()];
        const std::vector<int> chord = ChordMidi(style.key, degree);
        const double t = start + b * bar;
        const int root = BassMidi(style, degree);
        for (int beat = 0; beat < style.beatsPerBar; ++beat) {
            const double at = t + beat * beatSeconds;
            // The bass plays the root on the first beat and the fifth on later even ones, so a
            // four-beat bar goes root, chord, fifth, chord.
            if (beat % 2 == 0) {  // oom
                AddNote(out, rate,
                        {at, beatSeconds * 0.6, root + (beat ? 7.0 : 0.0), 0.2f, Timbre::Pluck,
                         0.008, 0.12});
                AddThump(out, rate, at, 0.1f);
            } else {  // pah
                for (int midi : chord)
                    AddNote(out, rate,
                            {at, beatSeconds * 0.35, static_cast<double>(midi), style.padGain,
                             Timbre::Brass, 0.01, 0.08});
                AddTap(out, rate, at, 0.1f, 3000u + static_cast<std::uint32_t>(beat));
            }
        }
        // The little drum's ta-ta into the next bar.
        if (busy && b % 2 == 1)
            for (int i = 0; i < 2; ++i)
                AddTap(out, rate, t + bar - beatSeconds / 2 + i * beatSeconds / 4, 0.09f,
                       3100u + static_cast<std::uint32_t>(i));
    }
}

// A trumpet call up the tonic chord, two bars long: ta-ta-taa, ta-ta-taaa.
void PlayFanfare(Buffer& out, int rate, const TuneStyle& style, double start, double beatSeconds) {
    struct Call {
        double beat, beats;
        int above;  // semitones above the tonic an octave up
    };
    // Beats run on across two four-beat bars, and the last call ends at 7.75, just inside them.
    // The offsets 7, 12, 16, 19 and 24 are fifth, tonic, third, fifth and tonic, so the call fits
    // the tonic chord only.
    static const Call calls[] = {{0, 0.5, 7},    {0.5, 0.5, 7}, {1, 1, 12},   {2, 0.5, 7},
                                 {2.5, 0.5, 12}, {3, 1, 16},    {4, 0.5, 12}, {4.5, 0.5, 16},
                                 {5, 1, 19},     {6, 1.75, 24}};
    for (const Call& c : calls)
        AddNote(out, rate,
                {start + c.beat * beatSeconds, c.beats * beatSeconds * style.legato,
                 static_cast<double>(style.key + 12 + c.above), 0.13f, Timbre::Brass, 0.02, 0.12});
}

// The meaning of busy depends on the groove: an arpeggio, a run, sixteenths, taps with a held
// chord, or a drum figure. A groove without a case here would play no accompaniment.
void PlayChords(Buffer& out, int rate, const TuneStyle& style, const std::vector<int>& chords,
                double start, double beatSeconds, bool busy) {
    switch (style.groove) {
        case Groove::Lullaby:
            return PlayLullaby(out, rate, style, chords, start, beatSeconds, busy);
        case Groove::Stomp:
            return PlayStomp(out, rate, style, chords, start, beatSeconds, busy);
        case Groove::Bleep:
            return PlayBleep(out, rate, style, chords, start, beatSeconds, busy);
        case Groove::Shanty:
            return PlayShanty(out, rate, style, chords, start, beatSeconds, busy);
        case Groove::March:
            return PlayMarch(out, rate, style, chords, start, beatSeconds, busy);
    }
}

// Legato shortens the sound but not the spacing: at 104 beats a minute and 0.9, a one-beat note
// starts on its beat and is given 0.52 of the 0.58 seconds.
void PlayMelody(Buffer& out, int rate, const TuneStyle& style, const Phrase& phrase, double start,
                double beatSeconds, float gain) {
    for (const MelodyNote& n : phrase)
        AddNote(out, rate,
                {start + n.beat * beatSeconds, n.beats * beatSeconds * style.legato,
                 static_cast<double>(LadderMidi(style.key, n.step)), gain, style.lead, 0.03, 0.18});
}

}  // namespace

Buffer ComposeTune(const TuneStyle& style, int rate) {
    Random random(style.seed);
    const double beat = 60.0 / style.bpm;
    // Phrases are four bars whatever the metre: 16 beats at 104 a minute last about 9.2 seconds.
    const double phraseSeconds = 4 * style.beatsPerBar * beat;

    const Phrase a = MakePhrase(random, style, style.verse, 5, false);
    Phrase answer = a;  // the answer keeps the first three bars and closes on the tonic
    {
        // A generator of its own keeps the closing phrase from using up draws that the bridge
        // takes from random below.
        Random again(style.seed * 7 + 3);
        const Phrase closing = MakePhrase(again, style, style.verse, a.back().step, true);
        // Beat positions are whole or half numbers, which a double holds exactly, so comparing
        // with the bar line at beat 12 (in four-beat bars) is reliable.
        answer.erase(
            std::remove_if(answer.begin(), answer.end(),
                           [&](const MelodyNote& n) { return n.beat >= 3 * style.beatsPerBar; }),
            answer.end());
        // In four-beat bars this adds the tonic at beat 12 for three beats and again at beat 15
        // for 0.75.
        for (const MelodyNote& n : closing)
            if (n.beat >= 3 * style.beatsPerBar) answer.push_back(n);
    }
    // Starts two ladder steps higher than the verse, which lifts the middle section. It must be
    // drawn after the verse, as both use the same generator.
    const Phrase b = MakePhrase(random, style, style.bridge, 7, false);

    // Intro (chords only), then verse, answer, bridge, answer, repeated until long enough; the
    // repeats swap which phrases carry the music-box arpeggio.
    Buffer out;
    double t = 0;
    PlayChords(out, rate, style, style.verse, t, beat, true);
    if (style.groove == Groove::March) PlayFanfare(out, rate, style, t, beat);
    t += phraseSeconds;
    int round = 0;
    // Rounds are never cut short, so a tune overshoots its minimum. With 9.2-second phrases and a
    // minimum of 70, the intro and one round reach 46 seconds, so a second round runs to 83.
    do {
        // In even rounds the verse and the last answer are plain and the first answer is busy; odd
        // rounds reverse this. The bridge is busy in both.
        const bool odd = round % 2 == 1;
        PlayChords(out, rate, style, style.verse, t, beat, odd);
        PlayMelody(out, rate, style, a, t, beat, 0.15f);
        t += phraseSeconds;
        PlayChords(out, rate, style, style.verse, t, beat, !odd);
        PlayMelody(out, rate, style, answer, t, beat, 0.15f);
        t += phraseSeconds;
        PlayChords(out, rate, style, style.bridge, t, beat, true);
        PlayMelody(out, rate, style, b, t, beat, 0.14f);
        t += phraseSeconds;
        PlayChords(out, rate, style, style.verse, t, beat, odd);
        PlayMelody(out, rate, style, answer, t, beat, 0.15f);
        t += phraseSeconds;
        ++round;
    } while (t < style.minSeconds);
    // A last tonic chord that rings out.
    for (int midi : ChordMidi(style.key, 0))
        AddNote(out, rate,
                {t, beat * style.beatsPerBar, midi - 12.0, style.padGain * 1.3f, Timbre::Triangle,
                 0.05, 1.5});
    AddNote(out, rate,
            {t, beat * 2, static_cast<double>(LadderMidi(style.key, 5)), 0.12f, Timbre::Bell, 0.005,
             1.2});
    // Fixes the length at one bar plus 1.6 seconds past the last phrase, cutting a longer tail or
    // padding with silence. It comes before the fade so that the fade acts on the real end.
    out.resize(static_cast<size_t>((t + beat * style.beatsPerBar + 1.6) * rate), 0.0f);

    // The whole mix is processed once, in this order: the level comes last because filters, Room
    // and fades all alter the loudness it sets.
    HighPass(out, rate, 45);
    LowPass(out, rate, 4200);
    Room(out, rate, 0.22f);
    FadeEnds(out, rate, 0.25);
    SetLevel(out, 0.19f, 0.84f);
    return out;
}

}  // namespace SoundGen
