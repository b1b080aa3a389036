#pragma once
// AudioOutput: the runtime's mixer. Every enabled AudioSource adds into one 48 kHz stereo float
// stream, rendered once a frame for the frame's unscaled duration (an end-of-frame hook of the
// runtime). With a sound device the stream is queued to it; headless (offscreen or dummy
// drivers) or without a device the same stream goes to a null output, where tests can keep it
// and measure it.
//
//   auto& out = Engine::AudioOutput::Get();
//   out.SetCapture(true);  harness.Steps(60);  auto samples = out.TakeCapture();
#include <memory>
#include <vector>

namespace Engine {

class AudioSource;
class AudioDevice;

class AudioOutput {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    // The current runtime's output, made and hooked into its frames on first use.
    static AudioOutput& Get();
    // The current runtime's output if it has one.
    static AudioOutput* Find();

    // `device` may be null: the null output.
    explicit AudioOutput(std::unique_ptr<AudioDevice> device);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool hasDevice() const { return device_ != nullptr; }

    // Mixes `seconds` of every enabled source (advancing them); interleaved stereo.
    std::vector<float> Render(double seconds);
    // One frame's worth: renders and sends it to the device, or to the null output.
    void Advance(double seconds);

    // Keeps what Advance renders until taken.
    void SetCapture(bool on);
    std::vector<float> TakeCapture();
    // The block the last Advance rendered.
    const std::vector<float>& lastBlock() const { return lastBlock_; }

    // Whether any source plays its clip or a one-shot now.
    bool AnyPlaying() const;
    void Add(AudioSource* source);
    void Remove(AudioSource* source);

private:
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    std::vector<float> lastBlock_;
    std::vector<float> capture_;
    bool capturing_ = false;
    double pendingFrames_ = 0;  // fractions of a frame carried between blocks
};

// Level of interleaved samples: root mean square and absolute peak.
float Rms(const float* samples, size_t count);
inline float Rms(const std::vector<float>& samples) {
    return Rms(samples.data(), samples.size());
}
float Peak(const std::vector<float>& samples);

}  // namespace Engine
