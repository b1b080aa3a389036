/*
 * Plays one main clip and overlapping one-shots by adding resampled stereo into the output's
 * block. OnEnable registers the source with AudioOutput, whose Render calls MixInto; that works
 * out one gain ramp and runs the voices through MixVoice, which tells whether a voice has more to
 * play. Positions count the clip's own frames and stay fractional, so clip and output rates may
 * differ.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioOutput.h"
#include "platform/core/Debug.h"

namespace Engine {

float AudioSource::time() const {
    if (!clip) return 0;
    return static_cast<float>(main_.position / clip->frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!clip) return;
    main_.position = std::clamp<double>(seconds, 0, clip->length()) * clip->frequency();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource " + ToString() + ": cannot play while disabled");
        return;
    }
    // A stream is tied to the clip it was made from; replaying the same clip keeps it.
    if (main_.clip.get() != clip.get()) main_.stream.reset();
    main_.clip = clip;
    main_.position = 0;
    main_.scale = 1;
    playing_ = static_cast<bool>(clip);
}

void AudioSource::Stop() {
    playing_ = false;
    main_.position = 0;
    main_.stream.reset();
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarning("AudioSource " + ToString() + ": PlayOneShot without a clip");
        return;
    }
    if (!isActiveAndEnabled()) return;
    // Each one-shot has its own position and stream, so the same clip can overlap itself.
    oneShots_.push_back(Voice{Ref<AudioClip>(oneShot), 0, volumeScale, nullptr});
}

void AudioSource::Awake() {
    AudioOutput::Get();
}

void AudioSource::OnEnable() {
    AudioOutput::Get().Add(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Find, unlike Get, does not create an output just to leave it.
    if (AudioOutput* output = AudioOutput::Find()) output->Remove(this);
    Stop();
    oneShots_.clear();
    // A negative value means no earlier gain, so the next block starts at its target without a
    // ramp.
    lastGain_ = -1;
}

bool AudioSource::MixVoice(Voice& voice, bool loops, float gainFrom, float gainTo, float* out,
                           int frames, int rate) {
    const AudioClip* c = voice.clip.get();
    if (!c || c->samples() == 0) return false;
    if (c->streamed() && !voice.stream) voice.stream = std::make_unique<ClipStream>(*c);
    ClipStream* stream = voice.stream.get();
    const float* data = c->data().data();
    const int channels = c->channels();
    auto frame = [&](int index) {
        return stream ? stream->Frame(index) : data + static_cast<size_t>(index) * channels;
    };
    const int length = c->samples();
    // Clip frames per output frame: 44100 Hz into 48000 Hz steps by 0.91875.
    const double step = static_cast<double>(c->frequency()) / rate;
    const float slope = frames > 0 ? (gainTo - gainFrom) / frames : 0;
    for (int i = 0; i < frames; ++i) {
        if (voice.position >= length) {
            if (!loops) return false;
            // Keeps the overshoot so the loop stays in time: 1000.4 in a 1000-frame clip becomes
            // 0.4.
            voice.position = std::fmod(voice.position, length);
        }
        const int at = static_cast<int>(voice.position);
        const float frac = static_cast<float>(voice.position - at);
        // Blends the last frame into the first when looping, otherwise holds it, so nothing is
        // read past the end.
        const int next = at + 1 < length ? at + 1 : (loops ? 0 : at);
        const float gain = (gainFrom + slope * i) * voice.scale;
        // A stream's frame is only valid until its next read: copy it first.
        const float* fa = frame(at);
        // Mono feeds both sides; beyond two channels only the first two are heard.
        const float a[2] = {fa[0], fa[std::min(1, channels - 1)]};
        const float* fb = frame(next);
        const float b[2] = {fb[0], fb[std::min(1, channels - 1)]};
        for (int ch = 0; ch < 2; ++ch)
            out[2 * i + ch] += (a[ch] + (b[ch] - a[ch]) * frac) * gain;
        voice.position += step;
    }
    return loops || voice.position < length;
}

void AudioSource::MixInto(float* out, int frames, int rate) {
    float gain = std::max(0.0f, volume);
    if (outputAudioMixerGroup) gain *= outputAudioMixerGroup->EffectiveGain();
    // Ramp across the block so that volume changes made once a frame do not click.
    const float from = lastGain_ < 0 ? gain : lastGain_;
    lastGain_ = gain;
    if (playing_) {
        // Assigning another clip ends playback until Play is called again.
        if (!main_.clip || main_.clip.get() != clip.get()) {
            playing_ = false;
        } else if (!MixVoice(main_, loop, from, gain, out, frames, rate)) {
            playing_ = false;
            main_.position = 0;
            main_.stream.reset();
        }
    }
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](Voice& v) {
                                       // The test itself does the mixing: remove_if calls it once
                                       // per voice, and finished voices are erased.
                                       return !MixVoice(v, false, from, gain, out, frames, rate);
                                   }),
                    oneShots_.end());
}

}  // namespace Engine
