#pragma once
// ClickSounds: every button under its object answers a click with one of `clips`. At start it
// gives each Button in its hierarchy, shown or hidden, that has no SoundButton yet a SoundButton
// with these clips, so a screen or popup that joins the canvas's prefab, and any copy made later
// of a button there (a gallery tile, a library item), clicks without being told to.
//
//   {"type": "ClickSounds", "clips": ["asset:Sounds/Click1", "asset:Sounds/Click2"]}
//
// A button that carries its own SoundButton keeps it and its clips. A button that code adds
// later, not copied from one under this object, is covered by calling Cover() again.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Project::Core {

class ClickSounds : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::AudioClip>> clips;

    // Gives the buttons under this object that lack one a SoundButton; returns how many.
    int Cover();

    template <class V>
    void Reflect(V& v) {
        v.Field("clips", clips);
    }

protected:
    void Start() override;
};

}  // namespace Project::Core
