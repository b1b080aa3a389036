#pragma once
// SoundButton: gives a button a random click sound. `Play` picks one of `clips` uniformly and
// plays it once through the SoundController. Until buttons exist, whatever handles the click
// calls `OnClick()`; the button's click listeners will call it when there is one.
#include <random>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace Project::Core {

class SoundButton : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::AudioClip>> clips;

    void Play();
    // The button's click listener.
    void OnClick() { Play(); }

    template <class V>
    void Reflect(V& v) {
        v.Field("clips", clips);
    }

private:
    std::mt19937 _random{std::random_device{}()};
};

}  // namespace Project::Core
