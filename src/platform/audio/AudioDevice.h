#pragma once
// AudioDevice: the system's sound output, fed by queueing mixed blocks. Opened only when there
// is a real audio driver and a real window; otherwise Open returns null and sound is not heard.
#include <memory>
#include <vector>

namespace Engine {

class AudioDevice {
public:
    // 48 kHz stereo float; null when headless, on the dummy driver or when no device opens.
    static std::unique_ptr<AudioDevice> Open(int rate, int channels);
    ~AudioDevice();

    // Queues a block, keeping the device's backlog short and never letting it run dry.
    void Queue(const std::vector<float>& block);

private:
    AudioDevice(unsigned id, int rate, int channels) : id_(id), rate_(rate), channels_(channels) {}
    unsigned id_;
    int rate_;
    int channels_;
};

}  // namespace Engine
