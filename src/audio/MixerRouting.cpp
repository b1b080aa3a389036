/*
 * Supplies a controller's audio source, reusing the object's own if it has one.
 */
#include "audio/MixerRouting.h"

#include "platform/core/Resources.h"

namespace Project::Core {

Engine::AudioSource* TakeAudioSource(Engine::GameObject& object, const std::string& group) {
    if (auto* existing = object.GetComponent<Engine::AudioSource>()) return existing;
    auto* source = object.AddComponent<Engine::AudioSource>();
    // Only a new source is routed; without the mixer it is returned unrouted.
    if (auto* mixer = Engine::Resources::Load<Engine::AudioMixer>(kMainMixerPath))
        source->outputAudioMixerGroup = mixer->FindGroup(group);
    return source;
}

}  // namespace Project::Core
