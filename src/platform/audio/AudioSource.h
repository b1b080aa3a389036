#pragma once
// AudioSource: plays a clip through the runtime's AudioOutput, at `volume` times the gain of its
// output mixer group (none: heard directly). `Play` restarts the clip; `PlayOneShot` adds a
// clip that plays once over whatever plays already. A disabled source is silent and stops.
// A streamed clip (AudioClip::streamed) is read from its file by each voice that plays it, from
// its first mixed block until it stops.
//
//   source->clip = Resources::Load<AudioClip>("Music/Menu1");
//   source->Play();
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/ClipStream.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Engine {

class AudioSource : public Behaviour {
public:
    Ref<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    Ref<AudioMixerGroup> outputAudioMixerGroup;

    bool isPlaying() const { return playing_; }
    // Playing its clip or a one-shot.
    bool IsSounding() const { return playing_ || !oneShots_.empty(); }
    // Playback position of `clip` in seconds.
    float time() const;
    void SetTime(float seconds);

    void Play();
    void Stop();
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);

    template <class V>
    void Reflect(V& v) {
        v.Field("clip", clip);
        v.Field("volume", volume);
        v.Field("loop", loop);
        v.Field("playOnAwake", playOnAwake);
        v.Field("outputAudioMixerGroup", outputAudioMixerGroup);
    }

    // Adds `frames` stereo frames at `rate` into `out` (interleaved); called by AudioOutput.
    void MixInto(float* out, int frames, int rate);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        Ref<AudioClip> clip;
        double position = 0;  // in the clip's frames
        float scale = 1;
        std::unique_ptr<ClipStream> stream;  // a streamed clip's reader, from its first block
    };
    // Mixes one voice; false once it has played to its end.
    static bool MixVoice(Voice& voice, bool loops, float gainFrom, float gainTo, float* out,
                         int frames, int rate);

    Voice main_;
    bool playing_ = false;
    std::vector<Voice> oneShots_;
    float lastGain_ = -1;  // gain at the end of the previous block; -1 before the first
};

}  // namespace Engine
