#pragma once
// MusicController: background music as an endless random playlist with fades — the menu
// playlist from creation, a character's own one while it is painted. Each clip fades in over
// `fadeTime` to `maxVolume` and fades out over its last `fadeTime` seconds; a new playlist
// fades the current music out from wherever it stands, then a clip of the new list fades in.
// Lives on a scene object with an AudioSource routed to the mixer's music group (one routed
// there is added when the object has none).
#include <random>
#include <vector>

#include "app/DontDestroyMonoSingleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace Project::Core {

class MusicController : public DontDestroyMonoSingleton<MusicController> {
public:
    Engine::Ref<Engine::AudioSource> source;
    float maxVolume = 0.7f;
    float fadeTime = 1;
    std::vector<Engine::Ref<Engine::AudioClip>> menuClips;
    std::vector<Engine::Ref<Engine::AudioClip>> currentClips;

    void PlayMenuMusic();
    // Copies `clips`: later changes to the caller's list have no effect.
    void PlayClips(const std::vector<Engine::Ref<Engine::AudioClip>>& clips);

    template <class V>
    void Reflect(V& v) {
        v.Field("maxVolume", maxVolume);
        v.Field("fadeTime", fadeTime);
        v.Field("menuClips", menuClips);
    }

protected:
    void OnCreate() override;
    // Its routine fades and changes tunes: nothing on screen.
    bool RoutinesDraw() const override { return false; }

private:
    Engine::Routine NextClip();

    Engine::CoroutineId _routine = 0;
    std::mt19937 _random{std::random_device{}()};
};

}  // namespace Project::Core
