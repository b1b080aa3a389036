#pragma once
// The main mixer's path, and the audio source a controller plays through.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace Project::Core {

inline constexpr const char* kMainMixerPath = "Sounds/MainMixer";

// The object's AudioSource; when the scene gave it none, a new one routed to `group` of the
// main mixer, so that a controller made in code still plays at the user's volume.
Engine::AudioSource* TakeAudioSource(Engine::GameObject& object, const std::string& group);

}  // namespace Project::Core
