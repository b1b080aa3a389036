#pragma once
// PlayableDirector: plays a TimelineAsset on the scene, advancing by Time::deltaTime while
// playing. Play starts from the beginning and applies time 0 at once. At the end the director
// applies the last moment and stops (firing `stopped`), holds there, or loops, by `wrapMode`.
// Objects after a stop are left as the timeline last had them.
//
// Sounds go through a hook, since playing audio is another module's work: the director's own
// `audioHook`, else the one installed for every director with SetDefaultAudioHook.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/TimelineAsset.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {

enum class PlayState { Paused, Playing };
enum class DirectorWrapMode { None, Hold, Loop };

class PlayableDirector : public Behaviour {
public:
    using AudioHook = std::function<void(const std::string& clipPath)>;

    Ref<TimelineAsset> playableAsset;
    bool playOnAwake = false;
    DirectorWrapMode wrapMode = DirectorWrapMode::None;
    AudioHook audioHook;
    Event<PlayableDirector*> stopped;

    static void SetDefaultAudioHook(AudioHook hook);

    void Play();
    void Play(TimelineAsset* asset);
    void Pause();
    // Continues a paused play (a stopped one starts again only with Play).
    void Resume();
    // Back to time 0, paused; fires `stopped` if a play was under way (running or paused).
    void Stop();
    // Moves the play head and applies that moment (sounds on the way are skipped).
    void SetTime(double time);
    // Applies the current moment without advancing.
    void Evaluate();

    PlayState state() const { return state_; }
    double time() const { return time_; }
    double duration() const;

    template <class V>
    void Reflect(V& v) {
        v.Field("playableAsset", playableAsset);
        v.Field("playOnAwake", playOnAwake);
        v.Field("wrapMode", wrapMode);
    }

protected:
    void Start() override;
    void Update() override;

private:
    // A track's object; one that is missing warns once.
    GameObject* Resolve(const std::string& path);
    void Apply(double time);
    void PlaySounds(double to);  // the sounds due by `to` not yet played

    PlayState state_ = PlayState::Paused;
    double time_ = 0;
    bool playing_ = false;  // between Play and Stop, paused or not
    std::vector<bool> soundPlayed_;
    std::set<std::string> warned_;
};

}  // namespace Engine
