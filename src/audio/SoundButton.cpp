#include "audio/SoundButton.h"

#include "audio/SoundController.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Project::Core {

void SoundButton::OnEnable() {
    Listen();
}

void SoundButton::Start() {
    Listen();
}

void SoundButton::Listen() {
    if (_button) return;
    _button = GetComponent<Engine::UI::Button>();
    if (_button) _button->onClick.AddListener(Engine::Action<>(this, &SoundButton::OnClick));
}

// Listening does not stop when the object hides: the click that hides it (listeners run after
// the scene's own calls) must still be heard.
void SoundButton::OnClick() {
    if (enabled()) Play();
}

void SoundButton::OnDestroy() {
    if (_button) _button->onClick.RemoveListener(Engine::Action<>(this, &SoundButton::OnClick));
    _button = nullptr;
}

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
