/*
 * Registers the sound and music controllers, the button sound and the component that spreads it
 * over a hierarchy, so that scene files can name them.
 */
#include "audio/AudioRegistration.h"

#include "audio/ClickSounds.h"
#include "audio/MusicController.h"
#include "audio/SoundButton.h"
#include "audio/SoundController.h"
#include "platform/core/TypeRegistry.h"

namespace Project {

void RegisterAudioTypes() {
    Engine::TypeRegistry::AddComponent<Core::SoundController>();
    Engine::TypeRegistry::AddComponent<Core::MusicController>();
    Engine::TypeRegistry::AddComponent<Core::SoundButton>();
    Engine::TypeRegistry::AddComponent<Core::ClickSounds>();
}

}  // namespace Project
