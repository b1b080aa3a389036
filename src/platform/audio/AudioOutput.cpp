/*
 * Mixes the registered sources into one block per frame and passes it to the device and the
 * capture buffer. Get installs the output as a runtime service with an end-of-frame hook; the hook
 * calls Advance, and Advance calls Render, where sources add themselves into a shared buffer. The
 * source pointers are not owned, so a source must be removed before it is destroyed.
 */
#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"

namespace Engine {

AudioOutput& AudioOutput::Get() {
    Runtime& runtime = Runtime::Current();
    if (AudioOutput* output = runtime.Service<AudioOutput>()) return *output;
    AudioOutput& output = runtime.SetService(
        std::make_shared<AudioOutput>(AudioDevice::Open(kSampleRate, kChannels)));
    Runtime* owner = &runtime;
    // The hook looks the service up each time instead of holding the output, so it does nothing
    // once the service is gone.
    runtime.endOfFrameHooks.push_back([owner] {
        if (AudioOutput* out = owner->Service<AudioOutput>()) {
            out->Advance(owner->time().unscaledDeltaTime);
            // Each frame mixes what played since the last, so sound needs frames at full rate.
            if (out->AnyPlaying()) owner->RequestFullRate();
        }
    });
    return output;
}

AudioOutput* AudioOutput::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().Service<AudioOutput>() : nullptr;
}

AudioOutput::AudioOutput(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}
AudioOutput::~AudioOutput() = default;

std::vector<float> AudioOutput::Render(double seconds) {
    pendingFrames_ += std::max(0.0, seconds) * kSampleRate;
    // Only whole frames are rendered and the fraction is carried over. A step of 1/144 s is 333.33
    // frames, so most blocks have 333 and some 334, and no time is lost.
    const int frames = static_cast<int>(pendingFrames_);
    pendingFrames_ -= frames;
    std::vector<float> block(static_cast<size_t>(frames) * kChannels, 0.0f);
    // A source may stop or disable others while mixing; iterate over a copy.
    const std::vector<AudioSource*> sources = sources_;
    // A source removed during this loop is still in the copy. The search compares addresses only,
    // so a stale pointer is skipped without being followed.
    for (AudioSource* source : sources)
        if (std::find(sources_.begin(), sources_.end(), source) != sources_.end())
            source->MixInto(block.data(), frames, kSampleRate);
    // Clamped after the whole sum, as loud sources may cancel each other out.
    for (float& s : block)
        s = std::clamp(s, -1.0f, 1.0f);
    return block;
}

void AudioOutput::Advance(double seconds) {
    lastBlock_ = Render(seconds);
    if (capturing_) capture_.insert(capture_.end(), lastBlock_.begin(), lastBlock_.end());
    if (device_) device_->Queue(lastBlock_);
}

void AudioOutput::SetCapture(bool on) {
    capturing_ = on;
    // Turning capture off discards what was not yet taken.
    if (!on) capture_.clear();
}

std::vector<float> AudioOutput::TakeCapture() {
    std::vector<float> out;
    out.swap(capture_);
    return out;
}

bool AudioOutput::AnyPlaying() const {
    for (const AudioSource* source : sources_)
        if (source->IsSounding()) return true;
    return false;
}

void AudioOutput::Add(AudioSource* source) {
    // A source listed twice would be mixed twice and advance at double speed.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void AudioOutput::Remove(AudioSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

float Rms(const float* samples, size_t count) {
    // Avoids dividing by zero for an empty block.
    if (count == 0) return 0;
    double sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return static_cast<float>(std::sqrt(sum / count));
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace Engine
