/*
 * Gives buttons without a click sound one at start, each with its own copy of the clip list.
 */
#include "audio/ClickSounds.h"

#include "audio/SoundButton.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace Project::Core {

void ClickSounds::Start() {
    if (clips.empty()) {
        Engine::Debug::LogWarning("ClickSounds " + ToString() + ": no clips; buttons stay silent");
        return;
    }
    Cover();
}

int ClickSounds::Cover() {
    int added = 0;
    for (Engine::UI::Button* button :
         gameObject()->GetComponentsInChildren<Engine::UI::Button>(true)) {
        Engine::GameObject* object = button->gameObject();
        // Makes Cover repeatable: buttons covered earlier are skipped and not counted, so a second
        // call over the same buttons returns 0.
        if (object->GetComponent<SoundButton>()) continue;
        object->AddComponent<SoundButton>()->clips = clips;
        ++added;
    }
    return added;
}

}  // namespace Project::Core
