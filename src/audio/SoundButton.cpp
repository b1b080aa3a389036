#include "audio/SoundButton.h"

#include "audio/SoundController.h"
#include "platform/core/Debug.h"

namespace Project::Core {

void SoundButton::Play() {
    if (clips.empty()) {
        Engine::Debug::LogWarning("SoundButton " + ToString() + ": no clips to play");
        return;
    }
    std::uniform_int_distribution<size_t> pick(0, clips.size() - 1);
    if (SoundController* sounds = SoundController::Instance())
        sounds->PlayClip(clips[pick(_random)].get());
}

}  // namespace Project::Core
