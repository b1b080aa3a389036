#pragma once
// TimelineAsset: what a PlayableDirector plays, as tracks over one span of time. Object paths are
// slash paths from the director's object, or else from the top of its scene.
//
//   {"type": "TimelineAsset",
//    "activation": [{"path": "Confetti", "intervals": [[0, 2.5]]}],
//    "animation": [{"path": "Stage/Fairy", "clip": "asset:Anim/Bow", "start": 0.5}],
//    "audio": [{"start": 0, "clip": "Sounds/Win"}]}
//
// An activation track keeps its object active during its [start, end) intervals and inactive
// elsewhere. An animation track poses its object from `start` on, holding the clip's last
// frame (or looping a looping clip). An audio track fires once when the play reaches `start`.
// Without a "duration" the timeline lasts until its last event.
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Assets.h"
#include "platform/math/Vector2.h"

namespace Engine {

struct ActivationTrack {
    std::string path;
    std::vector<Vector2> intervals;  // [start, end) in seconds
    template <class V>
    void Reflect(V& v) {
        v.Field("path", path);
        v.Field("intervals", intervals);
    }
};

struct AnimationTrack {
    std::string path;
    Ref<AnimationClip> clip;
    float start = 0;
    template <class V>
    void Reflect(V& v) {
        v.Field("path", path);
        v.Field("clip", clip);
        v.Field("start", start);
    }
};

struct AudioTrack {
    float start = 0;
    std::string clip;  // asset path of the sound
    template <class V>
    void Reflect(V& v) {
        v.Field("start", start);
        v.Field("clip", clip);
    }
};

class TimelineAsset : public ScriptableObject {
public:
    std::vector<ActivationTrack> activation;
    std::vector<AnimationTrack> animation;
    std::vector<AudioTrack> audio;
    float duration = 0;  // 0: until the last event

    // The given duration, or the end of the last interval, clip or sound start.
    float Duration() const;

    template <class V>
    void Reflect(V& v) {
        v.Field("activation", activation);
        v.Field("animation", animation);
        v.Field("audio", audio);
        v.Field("duration", duration);
    }
};

}  // namespace Engine
