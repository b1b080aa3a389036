/*
 * Works out how long a timeline lasts when no positive duration is given.
 */
#include "platform/anim/TimelineAsset.h"

#include <algorithm>

namespace Engine {

float TimelineAsset::Duration() const {
    if (duration > 0) return duration;
    float end = 0;
    for (const ActivationTrack& t : activation)
        for (const Vector2& i : t.intervals)
            end = std::max(end, i.y);
    for (const AnimationTrack& t : animation)
        end = std::max(end, t.start + (t.clip ? t.clip->length : 0));
    // Only the start counts, so a sound may outlast the timeline.
    for (const AudioTrack& t : audio)
        end = std::max(end, t.start);
    return end;
}

}  // namespace Engine
