/*
 * Plays blocks through SDL's audio queue instead of a callback. Open yields null in headless runs
 * and when SDL fails, and the destructor undoes a successful Open in reverse order. Queue steers
 * by the amount still waiting in the device.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/core/Debug.h"

namespace Engine {

namespace {

bool Headless() {
    const char* video = std::getenv("SDL_VIDEODRIVER");
    const char* audio = std::getenv("SDL_AUDIODRIVER");
    const std::string v = video ? video : "", a = audio ? audio : "";
    return v == "offscreen" || v == "dummy" || a == "dummy";
}

constexpr double kMinBacklog = 0.03;  // seconds; below this a late frame would underrun
constexpr double kMaxBacklog = 0.25;  // seconds; above this the sound lags the picture

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(int rate, int channels) {
    if (Headless()) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    SDL_AudioSpec have{};
    // With no changes allowed, SDL converts to the requested format itself, so have need not be
    // consulted.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        Debug::LogWarning(std::string("No sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused.
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<AudioDevice>(new AudioDevice(id, rate, channels));
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Queue(const std::vector<float>& block) {
    const double bytesPerSecond = static_cast<double>(rate_) * channels_ * sizeof(float);
    const double backlog = SDL_GetQueuedAudioSize(id_) / bytesPerSecond;
    // The whole block is dropped so the backlog can drain; at 48 kHz stereo the limit is 96000
    // bytes.
    if (backlog > kMaxBacklog) return;
    if (backlog < kMinBacklog) {
        // Silence tops the backlog up to 0.06 s, about 2880 frames at 48 kHz when the queue is
        // empty. Truncating before multiplying by the channels keeps whole frames, so left and
        // right do not swap.
        const size_t pad = static_cast<size_t>((2 * kMinBacklog - backlog) * rate_) * channels_;
        const std::vector<float> silence(pad, 0.0f);
        SDL_QueueAudio(id_, silence.data(), static_cast<Uint32>(pad * sizeof(float)));
    }
    SDL_QueueAudio(id_, block.data(), static_cast<Uint32>(block.size() * sizeof(float)));
}

}  // namespace Engine
