#include "Music.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace SoundGen {

namespace {

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kPentatonic[5] = {0, 2, 4, 7, 9};
constexpr int kLadder = 11;  // melody steps: two octaves of the pentatonic scale and the top tonic

struct MelodyNote {
    double beat;  // from the start of the phrase
    double beats;
    int step;  // on the pentatonic ladder
};
using Phrase = std::vector<MelodyNote>;

int LadderMidi(int key, int step) {
    return key + 12 + 12 * (step / 5) + kPentatonic[step % 5];
}

std::vector<int> ChordMidi(int key, int degree) {
    std::vector<int> notes;
    for (int i = 0; i < 3; ++i) {
        const int d = degree + 2 * i;
        notes.push_back(key + kMajor[d % 7] + 12 * (d / 7));
    }
    return notes;
}

bool InChord(int midi, const std::vector<int>& chord) {
    for (int c : chord)
        if ((midi - c) % 12 == 0) return true;
    return false;
}

const std::vector<std::vector<double>>& Rhythms(int beatsPerBar) {
    static const std::vector<std::vector<double>> four = {
        {1, 1, 1, 1}, {2, 1, 1}, {1, 1, 2}, {1.5, 0.5, 2}, {0.5, 0.5, 1, 2}, {1, 0.5, 0.5, 2}};
    static const std::vector<std::vector<double>> three = {
        {1, 1, 1}, {2, 1}, {1.5, 0.5, 1}, {1, 0.5, 0.5, 1}, {3}};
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
        const std::vector<int> chord = ChordMidi(style.key, chords[bar % chords.size()]);
        const bool last = bar == 3;
        std::vector<double> rhythm =
            last ? std::vector<double>{static_cast<double>(style.beatsPerBar - 1), 1.0}
                 : rhythms[random.Below(static_cast<int>(rhythms.size()))];
        double beat = bar * style.beatsPerBar;
        for (size_t i = 0; i < rhythm.size(); ++i) {
            if (i > 0 || bar > 0) {
                static const int moves[] = {-2, -1, -1, 1, 1, 2, 0, 3, -3};
                step += moves[random.Below(9)];
            }
            // Keep to the middle of the range, leaning back towards it.
            if (step < 2) step = 2 + random.Below(2);
            if (step > kLadder - 2) step = kLadder - 3 - random.Below(2);
            if (i == 0) {
                for (int d = 0; d < 3 && !InChord(LadderMidi(style.key, step), chord); ++d)
                    step += (d % 2 == 0) ? 1 : -2;
            }
            phrase.push_back({beat, rhythm[i], step});
            beat += rhythm[i];
        }
        if (last) {
            // The long note rests on the tonic (a cadence) or on the fifth (an open end).
            const int target = cadence ? 5 : 3;
            phrase[phrase.size() - 2].step = target;
            phrase.back().step = target + (cadence ? 0 : 1);
            phrase.back().beats = 0.75;
        }
    }
    return phrase;
}

void PlayChords(Buffer& out, int rate, const TuneStyle& style, const std::vector<int>& chords,
                double start, double beatSeconds, bool arpeggio) {
    const double bar = beatSeconds * style.beatsPerBar;
    for (int b = 0; b < 4; ++b) {
        const int degree = chords[b % chords.size()];
        const std::vector<int> chord = ChordMidi(style.key, degree);
        const double t = start + b * bar;
        for (int midi : chord)
            AddNote(out, rate,
                    {t, bar * 0.92, midi - 12.0, style.padGain, Timbre::Triangle, 0.35, 0.6});
        const int root = style.key - 12 + kMajor[degree % 7];
        AddNote(out, rate,
                {t, beatSeconds * 1.5, static_cast<double>(root), 0.16f, Timbre::Pluck, 0.01, 0.2});
        AddNote(
            out, rate,
            {t + beatSeconds * 2, beatSeconds * 0.9, root + 7.0, 0.11f, Timbre::Pluck, 0.01, 0.2});
        if (!arpeggio) continue;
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

void PlayMelody(Buffer& out, int rate, const TuneStyle& style, const Phrase& phrase, double start,
                double beatSeconds, float gain) {
    for (const MelodyNote& n : phrase)
        AddNote(out, rate,
                {start + n.beat * beatSeconds, n.beats * beatSeconds * 0.9,
                 static_cast<double>(LadderMidi(style.key, n.step)), gain, style.lead, 0.03, 0.18});
}

}  // namespace

Buffer ComposeTune(const TuneStyle& style, int rate) {
    Random random(style.seed);
    const double beat = 60.0 / style.bpm;
    const double phraseSeconds = 4 * style.beatsPerBar * beat;

    const Phrase a = MakePhrase(random, style, style.verse, 5, false);
    Phrase answer = a;  // the answer keeps the first three bars and closes on the tonic
    {
        Random again(style.seed * 7 + 3);
        const Phrase closing = MakePhrase(again, style, style.verse, a.back().step, true);
        answer.erase(
            std::remove_if(answer.begin(), answer.end(),
                           [&](const MelodyNote& n) { return n.beat >= 3 * style.beatsPerBar; }),
            answer.end());
        for (const MelodyNote& n : closing)
            if (n.beat >= 3 * style.beatsPerBar) answer.push_back(n);
    }
    const Phrase b = MakePhrase(random, style, style.bridge, 7, false);

    // Intro (chords only), then verse, answer, bridge, answer, repeated until long enough; the
    // repeats swap which phrases carry the music-box arpeggio.
    Buffer out;
    double t = 0;
    PlayChords(out, rate, style, style.verse, t, beat, true);
    t += phraseSeconds;
    int round = 0;
    do {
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
    out.resize(static_cast<size_t>((t + beat * style.beatsPerBar + 1.6) * rate), 0.0f);

    HighPass(out, rate, 45);
    LowPass(out, rate, 4200);
    Room(out, rate, 0.22f);
    FadeEnds(out, rate, 0.25);
    SetLevel(out, 0.19f, 0.84f);
    return out;
}

}  // namespace SoundGen
