/*
 * Plays a random playlist through a single coroutine. PlayClips swaps the list and restarts the
 * routine, which fades out what is playing, picks a clip, fades it in, waits for its closing
 * stretch and loops.
 */
#include "audio/MusicController.h"

#include <algorithm>

#include "audio/MixerRouting.h"
#include "platform/core/Time.h"

namespace Project::Core {

void MusicController::OnCreate() {
    source = TakeAudioSource(*gameObject(), "Music");
    PlayClips(menuClips);
}

void MusicController::PlayMenuMusic() {
    PlayClips(menuClips);
}

void MusicController::PlayClips(const std::vector<Engine::Ref<Engine::AudioClip>>& clips) {
    currentClips.clear();
    for (const auto& clip : clips) {
        if (clip)
            currentClips.push_back(clip);
        else
            Engine::Debug::LogWarning("MusicController: skipped an empty entry of the playlist");
    }
    // Two routines would both write the source's volume, so the old one is stopped first.
    if (_routine) StopCoroutine(_routine);
    _routine = StartCoroutine(NextClip());
}

Engine::Routine MusicController::NextClip() {
    for (;;) {
        float k = 0;
        if (!source) co_return;
        if (source->isPlaying()) {
            const float startVolume = source->volume;
            while (k < 1) {
                k += Engine::Time::deltaTime() / fadeTime;
                // The min stops an overshooting last step from taking the volume below zero.
                source->volume = startVolume + (0 - startVolume) * std::min(k, 1.0f);
                co_await Engine::NextFrame{};
                // The source may be destroyed during any wait, so it is checked after each one.
                if (!source) co_return;
            }
        }
        if (currentClips.empty()) {
            source->Stop();
            co_return;
        }
        // The bounds are inclusive, and an empty list, whose size - 1 would wrap, has already
        // returned.
        std::uniform_int_distribution<size_t> pick(0, currentClips.size() - 1);
        source->clip = currentClips[pick(_random)];
        source->Play();

        k = 0;
        while (k < 1) {
            k += Engine::Time::deltaTime() / fadeTime;
            source->volume = maxVolume * std::min(k, 1.0f);
            co_await Engine::NextFrame{};
            if (!source) co_return;
        }
        // A source stopped from outside would never reach the end; go on to the next clip.
        while (source->isPlaying() && source->clip &&
               source->time() < source->clip->length() - fadeTime) {
            // With fadeTime 1, a 30 s clip leaves this loop at 29 s and fades out on the next
            // pass.
            co_await Engine::NextFrame{};
            if (!source) co_return;
        }
    }
}

}  // namespace Project::Core
