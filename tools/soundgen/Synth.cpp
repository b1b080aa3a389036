/*
 * Mixes notes and drum hits into a mono buffer, then filters, echoes, fades and levels that buffer
 * in place. For each sample AddNote multiplies an envelope, a natural decay and a waveform, and
 * adds the product to what is already there, so overlapping sounds sum and may pass 1 until
 * SetLevel scales them. The filters and the room start from silence on each call, so they need the
 * whole buffer at once rather than pieces. Levelling belongs after them, as they change the peak
 * and the RMS.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace SoundGen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Raised-cosine attack and release around a held level: no clicks at either end.
double Envelope(double t, const Note& n, double length) {
    if (t < 0 || t >= length) return 0;
    double level = 1;
    if (t < n.attack) level = 0.5 - 0.5 * std::cos(3.141592653589793 * t / n.attack);
    const double releaseStart = length - n.release;
    // Multiplying lets a release begin inside the attack without a jump: with a 0.02 s attack and
    // a 0.01 s duration it starts from level 0.5. A zero release never reaches the division,
    // because t stays below length.
    if (t > releaseStart) {
        const double r = (t - releaseStart) / n.release;
        level *= 0.5 + 0.5 * std::cos(3.141592653589793 * r);
    }
    return level;
}

// Harmonic `k` of `phase` at `level`, or nothing when it would pass the highest harmonic the
// rate can carry.
double Harmonic(double k, double phase, double level, double highest) {
    return k <= highest ? level * std::sin(k * phase) : 0.0;
}

double Voice(Timbre timbre, double phase, double t, double highest) {
    switch (timbre) {
        case Timbre::Sine:
            return std::sin(phase);
        case Timbre::Flute:
            // The vibrato shifts the phase by up to 0.24 radians five times a second, which swings
            // the fundamental by 1.2 Hz at any pitch.
            return std::sin(phase + 0.004 * std::sin(kTwoPi * 5.0 * t) * 60.0) +
                   0.18 * std::sin(2 * phase) + 0.05 * std::sin(3 * phase);
        case Timbre::Triangle:
            return std::sin(phase) - std::sin(3 * phase) / 9.0 + std::sin(5 * phase) / 25.0;
        case Timbre::Bell:
            // The overtones are not whole multiples of the fundamental and fade faster than it, so
            // the ring ends as a plain sine.
            return std::sin(phase) + 0.35 * std::exp(-6.0 * t) * std::sin(2.76 * phase) +
                   0.15 * std::exp(-9.0 * t) * std::sin(5.4 * phase);
        case Timbre::Pluck:
            return std::sin(phase) + 0.25 * std::exp(-5.0 * t) * std::sin(2 * phase);
        case Timbre::Square: {
            double sum = 0;
            for (int k = 1; k <= 9; k += 2)
                sum += Harmonic(k, phase, 1.0 / k, highest);
            return 0.8 * sum;
        }
        case Timbre::Reed: {
            static const double levels[5] = {1, 0.5, 0.33, 0.2, 0.1};
            double sum = 0;
            // The second voice is 0.3% sharp: at 440 Hz the fundamentals beat about 1.3 times a
            // second, and higher harmonics proportionally faster.
            for (int k = 1; k <= 5; ++k)
                sum += Harmonic(k, phase, levels[k - 1], highest) +
                       Harmonic(k, phase * 1.003, levels[k - 1], highest);
            return 0.5 * sum;
        }
        case Timbre::Brass: {
            // Starts at 0, a bare sine, and reaches about 0.63 after 40 ms, which brings the
            // overtones in late.
            const double open = 1 - std::exp(-25.0 * t);
            static const double levels[4] = {0.55, 0.35, 0.2, 0.1};
            double sum = std::sin(phase);
            for (int k = 2; k <= 5; ++k)
                sum += open * Harmonic(k, phase, levels[k - 2], highest);
            return sum;
        }
        case Timbre::Wood:
            return std::sin(phase) + std::exp(-40.0 * t) * Harmonic(3.93, phase, 0.4, highest);
    }
    return 0;
}

// Struck voices die away on their own while held.
double Decay(Timbre timbre, double t) {
    switch (timbre) {
        case Timbre::Bell:
            return std::exp(-3.2 * t);
        case Timbre::Pluck:
            return std::exp(-2.2 * t);
        case Timbre::Wood:
            return std::exp(-5.5 * t);
        default:
            return 1;
    }
}

}  // namespace

double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

void AddNote(Buffer& out, int rate, const Note& note) {
    // The release follows the held duration, so a note sounds longer than its duration.
    const double length = note.duration + note.release;
    const size_t first = static_cast<size_t>(std::max(0.0, note.start) * rate);
    const size_t count = static_cast<size_t>(length * rate);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    const double hz = NoteHz(note.midi);
    const double w = kTwoPi * hz / rate;
    // Kept below the limit of half the rate. At 22050 Hz a 1760 Hz note gets 5.6, so the square
    // keeps harmonics 1, 3 and 5.
    const double highest = 0.45 * rate / hz;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double env = Envelope(t, note, length) * Decay(note.timbre, t);
        out[first + i] +=
            static_cast<float>(note.gain * env * Voice(note.timbre, w * i, t, highest));
    }
}

void AddThump(Buffer& out, int rate, double start, float gain) {
    const size_t first = static_cast<size_t>(std::max(0.0, start) * rate);
    const size_t count = static_cast<size_t>(0.3 * rate);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The pitch falls from 130 Hz towards 60 Hz, so the phase is summed step by step;
        // multiplying the current frequency by t would give the wrong pitch.
        phase += kTwoPi * (60.0 + 70.0 * std::exp(-t * 30.0)) / rate;
        const double attack = 1 - std::exp(-t * 1500.0);
        const double body = std::exp(-t * 16.0) * std::sin(phase);
        const double knock = 0.35 * std::exp(-t * 60.0) * std::sin(kTwoPi * 190.0 * t);
        out[first + i] += static_cast<float>(gain * attack * (body + knock));
    }
}

void AddTap(Buffer& out, int rate, double start, float gain, std::uint32_t seed) {
    const size_t first = static_cast<size_t>(std::max(0.0, start) * rate);
    const size_t count = static_cast<size_t>(0.15 * rate);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    // A fresh generator per tap keeps its noise independent of the taps made before it.
    Random random(seed);
    float previous = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The difference of two noise samples leans to the highs: a brush rather than a hiss.
        const float noise = random.Signed();
        const double brush = 0.5 * (noise - previous);
        previous = noise;
        const double attack = 1 - std::exp(-t * 3000.0);
        const double tone = 0.4 * std::exp(-t * 50.0) * std::sin(kTwoPi * 330.0 * t);
        out[first + i] += static_cast<float>(gain * attack * (std::exp(-t * 38.0) * brush + tone));
    }
}

std::uint32_t Random::Next() {
    // Zero would stay zero for ever, which is why the constructor replaces a zero seed with 1.
    // From 1 the first value is 270369.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

void LowPass(Buffer& samples, int rate, double cutoffHz) {
    // The share of the gap to the input closed per sample: about 0.25 for 1000 Hz at 22050 Hz.
    const float a = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / rate));
    float y = 0;
    for (float& s : samples)
        s = y += a * (s - y);
}

void HighPass(Buffer& samples, int rate, double cutoffHz) {
    const float a = static_cast<float>(std::exp(-kTwoPi * cutoffHz / rate));
    float prevIn = 0, prevOut = 0;
    for (float& s : samples) {
        // A constant input adds nothing after its first sample, so the output shrinks by the
        // factor a each step and an offset dies away.
        const float out = a * (prevOut + s - prevIn);
        prevIn = s;
        s = prevOut = out;
    }
}

void Room(Buffer& samples, int rate, float wet) {
    // Unequal lengths keep the four echo trains from falling on one common beat.
    const double delays[] = {0.0297, 0.0371, 0.0411, 0.0437};
    Buffer reverb(samples.size(), 0.0f);
    for (double d : delays) {
        const size_t n = static_cast<size_t>(d * rate);
        Buffer line(n, 0.0f);
        float damp = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            // Read before the slot is overwritten: it holds what went in n samples ago, or silence
            // on the first pass. Smoothing the feedback dulls each repeat, and the factor 0.72
            // makes the echoes die out.
            const float delayed = line[i % n];
            damp += 0.35f * (delayed - damp);
            line[i % n] = samples[i] + 0.72f * damp;
            reverb[i] += delayed * 0.25f;
        }
    }
    // The buffer keeps its length, so echoes still ringing at its end are cut off.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = samples[i] * (1 - wet) + reverb[i] * wet;
}

void FadeEnds(Buffer& samples, int rate, double seconds) {
    // Half the buffer at most, so the two fades never overlap. With n = 4 the gains are 0, 0.25,
    // 0.5 and 0.75, and the outermost samples become exactly zero.
    const size_t n = std::min(samples.size() / 2, static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

float RmsOf(const Buffer& samples) {
    double sum = 0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return samples.empty() ? 0 : static_cast<float>(std::sqrt(sum / samples.size()));
}

float PeakOf(const Buffer& samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

void SetLevel(Buffer& samples, float targetRms, float maxPeak) {
    const float rms = RmsOf(samples), peak = PeakOf(samples);
    // Silent or empty buffers stay as they are, which also avoids dividing by zero.
    if (rms <= 0 || peak <= 0) return;
    // The smaller gain wins: RMS 0.1 and peak 0.8 with targets 0.2 and 0.84 allow 2 and 1.05, so
    // 1.05 is used and the RMS ends at 0.105.
    const float gain = std::min(targetRms / rms, maxPeak / peak);
    for (float& s : samples)
        s *= gain;
}

}  // namespace SoundGen
