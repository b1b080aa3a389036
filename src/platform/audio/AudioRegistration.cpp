/*
 * Registers AudioSource with the type registry so scene files can use it.
 */
#include "platform/audio/AudioRegistration.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace Engine {

void RegisterAudioTypes() {
    TypeRegistry::AddComponent<AudioSource>();
}

}  // namespace Engine
