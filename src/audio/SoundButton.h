#pragma once
// SoundButton: gives a button a random click sound. On an object with a Button it listens to
// the button's click from its creation on and, while enabled, plays one of `clips`, picked
// uniformly, once through the SoundController — also when the click hides the button (a screen's
// back button). `Play` plays one without a button.
#include <random>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace Project::Core {

class SoundButton : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::AudioClip>> clips;

    void Play();
    // The button's click listener: plays unless this component is switched off.
    void OnClick();

    template <class V>
    void Reflect(V& v) {
        v.Field("clips", clips);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("Play", &SoundButton::Play);
        m.Method("OnClick", &SoundButton::OnClick);
    }

protected:
    void OnEnable() override;
    // A button added after this component is found here.
    void Start() override;
    void OnDestroy() override;

private:
    void Listen();

    std::mt19937 _random{std::random_device{}()};
    // The button listened to, once, so the listener leaves the one it joined.
    Engine::Ref<Engine::UI::Button> _button;
};

}  // namespace Project::Core
