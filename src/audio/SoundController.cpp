#include "audio/SoundController.h"

#include <algorithm>
#include <cmath>

#include "audio/MixerRouting.h"
#include "data/PrefsData.h"
#include "platform/core/Resources.h"

namespace Project::Core {

void SoundController::Start() {
    SettingsPrefs& settings = PrefsData::Instance()->Settings();
    mixer = Engine::Resources::Load<Engine::AudioMixer>(kMainMixerPath);
    if (!mixer)
        Engine::Debug::LogError(std::string("SoundController: no audio mixer at ") +
                                kMainMixerPath);
    TakeSource();
    SetVolume(settings.Volume / 100.0f);
    SetMusicVolume(settings.MusicVolume / 100.0f);
}

void SoundController::TakeSource() {
    if (!source) source = TakeAudioSource(*gameObject(), "Sound");
}

void SoundController::SetVolume(float value) {
    volume = value;
    SetMixerVolume("SoundVolume", value);
}

void SoundController::SetMusicVolume(float value) {
    musicVolume = value;
    SetMixerVolume("MusicVolume", value);
}

void SoundController::PlayClip(Engine::AudioClip* clip) {
    TakeSource();
    source->PlayOneShot(clip);
}

float SoundController::VolumeToDecibels(float value) {
    // Zero (and anything below, which is not a volume) would be minus infinity.
    return 20.0f * std::log10(value > 0 ? value : 0.0001f);
}

void SoundController::SetMixerVolume(const std::string& param, float value) {
    // A stored record may hold any number; the mixer hears at most full volume, at least silence.
    const float volume = value > 0 ? std::min(value, 1.0f) : 0.0f;
    if (mixer) mixer->SetFloat(param, VolumeToDecibels(volume));
}

}  // namespace Project::Core
