/*
 * Advances a play head along a timeline and makes the scene match it. Update, Play, SetTime and
 * Evaluate all end in Apply, which switches objects on or off, then samples clips, then lets
 * PlaySounds fire what is due. The flags in soundPlayed_ run parallel to the timeline's audio
 * tracks and must be reset before Apply when the head moves back, or those sounds stay silent.
 * Object activation and sound hooks can call back into the director, which shapes the order of
 * several steps.
 */
#include "platform/anim/PlayableDirector.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace Engine {

namespace {
PlayableDirector::AudioHook& DefaultAudioHook() {
    // Built on first use, so a hook can be installed during static initialisation of another
    // source file.
    static PlayableDirector::AudioHook hook;
    return hook;
}
}  // namespace

void PlayableDirector::SetDefaultAudioHook(AudioHook hook) {
    DefaultAudioHook() = std::move(hook);
}

double PlayableDirector::duration() const {
    return playableAsset ? playableAsset->Duration() : 0;
}

void PlayableDirector::Play(TimelineAsset* asset) {
    playableAsset = asset;
    Play();
}

void PlayableDirector::Play() {
    if (!playableAsset) {
        Debug::LogWarning("PlayableDirector on \"" + (gameObject() ? gameObject()->name() : "") +
                          "\" has no timeline to play");
        return;
    }
    // Must precede Apply(0), which already fires sounds starting at 0.
    soundPlayed_.assign(playableAsset->audio.size(), false);
    time_ = 0;
    state_ = PlayState::Playing;
    playing_ = true;
    Apply(0);
}

void PlayableDirector::Pause() {
    // playing_ stays set, which is how Resume tells a paused play from a stopped one.
    state_ = PlayState::Paused;
}

void PlayableDirector::Resume() {
    if (playableAsset && playing_) state_ = PlayState::Playing;
}

void PlayableDirector::Stop() {
    const bool wasPlaying = playing_;
    playing_ = false;
    state_ = PlayState::Paused;
    time_ = 0;
    // Fired last, so a listener that calls Play again does not have its new state overwritten.
    if (wasPlaying) stopped.Invoke(this);
}

void PlayableDirector::SetTime(double time) {
    if (!playableAsset) return;
    time_ = Mathf::Clamp(time, 0.0, duration());
    soundPlayed_.resize(playableAsset->audio.size());
    // The comparison is strict: after a jump to 2, a sound at 1.5 counts as played, one at 2 fires
    // in the Apply below, and one at 3 waits. Jumping back re-arms later sounds.
    for (size_t i = 0; i < soundPlayed_.size(); ++i)
        soundPlayed_[i] = playableAsset->audio[i].start < time_;
    Apply(time_);
}

void PlayableDirector::Evaluate() {
    if (playableAsset) Apply(time_);
}

void PlayableDirector::Start() {
    if (playOnAwake && playableAsset) Play();
}

void PlayableDirector::Update() {
    if (state_ != PlayState::Playing || !playableAsset) return;
    const double end = duration();
    const double next = time_ + Time::deltaTime();
    if (next < end) {
        time_ = next;
        Apply(time_);
        return;
    }
    switch (wrapMode) {
        case DirectorWrapMode::Hold:
            // The state stays Playing, so each later frame lands here again and reapplies the end.
            time_ = end;
            Apply(end);
            break;
        case DirectorWrapMode::Loop:
            // The end is applied before wrapping so that sounds due in the last stretch still
            // fire.
            Apply(end);
            // Keeps the overshoot: with end 4 and next 4.1 the new pass starts at about 0.1. A
            // zero length is handled apart because fmod by 0 gives NaN.
            time_ = end > 0 ? std::fmod(next, end) : 0;
            soundPlayed_.assign(playableAsset->audio.size(), false);
            Apply(time_);
            break;
        case DirectorWrapMode::None:
            // Stop rewinds time_ without applying it, so this is the pose that remains.
            Apply(end);
            Stop();
            break;
    }
}

// Searches below the director's own object first, then the scene's roots. For "Stage/Fairy" that
// means a root named "Stage" and "Fairy" beneath it; if that fails, the next root of the same name
// is tried.
GameObject* PlayableDirector::Resolve(const std::string& path) {
    GameObject* own = gameObject();
    if (!own) return nullptr;
    if (path.empty()) return own;
    if (Transform* t = own->transform()->Find(path)) return t->gameObject();
    const size_t slash = path.find('/');
    const std::string top = path.substr(0, slash);
    if (Scene* scene = own->scene())
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name() != top) continue;
            if (slash == std::string::npos) return root;
            if (Transform* t = root->transform()->Find(path.substr(slash + 1)))
                return t->gameObject();
        }
    // insert reports true only for a new path, which keeps a lookup repeated every frame from
    // flooding the log.
    if (warned_.insert(path).second)
        Debug::LogWarning("PlayableDirector on \"" + own->name() + "\": no object \"" + path +
                          "\" for a track");
    return nullptr;
}

void PlayableDirector::Apply(double time) {
    // Activation runs lifecycle calls that may swap the timeline; keep to the one being applied.
    Ref<TimelineAsset> asset = playableAsset;
    const float t = static_cast<float>(time);
    for (const ActivationTrack& track : asset->activation) {
        GameObject* target = Resolve(track.path);
        if (!target) continue;
        bool active = false;
        for (const Vector2& i : track.intervals)
            active = active || (t >= i.x && t < i.y);
        // Set only on a change, so lifecycle calls are not triggered each frame.
        if (target->activeSelf() != active) target->SetActive(active);
        if (!asset) return;
    }
    for (const AnimationTrack& track : asset->animation) {
        const AnimationClip* clip = track.clip.get();
        if (!clip || t < track.start) continue;
        GameObject* target = Resolve(track.path);
        if (!target) continue;
        const float local = t - track.start;
        // With start 1, length 2 and t 4.5, local is 3.5: a looping clip samples 1.5, another
        // holds at 2. The fallback of 1 keeps Repeat from dividing by zero.
        const float length = clip->length > 0 ? clip->length : 1;
        clip->SampleAnimation(
            target, clip->loop ? Mathf::Repeat(local, length) : Mathf::Min(local, length));
    }
    PlaySounds(time);
}

void PlayableDirector::PlaySounds(double to) {
    Ref<TimelineAsset> asset = playableAsset;
    const AudioHook& hook = audioHook ? audioHook : DefaultAudioHook();
    for (size_t i = 0; asset && i < asset->audio.size() && i < soundPlayed_.size(); ++i) {
        if (soundPlayed_[i] || asset->audio[i].start > to) continue;
        // Marked before the hook runs, so a hook that calls Evaluate does not fire the same sound
        // twice.
        soundPlayed_[i] = true;
        if (hook) hook(asset->audio[i].clip);
    }
}

}  // namespace Engine
