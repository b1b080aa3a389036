#pragma once
// SoundController: plays short sound effects and applies the user's two volume settings to the
// main mixer's "SoundVolume" and "MusicVolume" parameters: a value v in 0..1 becomes
// 20·log10(v) dB, with 0 taken as 0.0001 (−80 dB). Lives on a scene object with an AudioSource
// routed to the mixer's sound group (one is added when the object has none).
#include <string>

#include "app/DontDestroyMonoSingleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace Project::Core {

class SoundController : public DontDestroyMonoSingleton<SoundController> {
public:
    Engine::Ref<Engine::AudioSource> source;
    Engine::Ref<Engine::AudioMixer> mixer;

    float Volume() const { return volume; }
    void SetVolume(float value);
    float MusicVolume() const { return musicVolume; }
    void SetMusicVolume(float value);

    // Plays once on the effects source, over whatever effects are playing.
    void PlayClip(Engine::AudioClip* clip);

    // The level in decibels that a volume of `value` sets.
    static float VolumeToDecibels(float value);

protected:
    void Start() override;

private:
    void SetMixerVolume(const std::string& param, float value);
    void TakeSource();

    float volume = 1;
    float musicVolume = 1;
};

}  // namespace Project::Core
