/*
 * Runs the onClick calls for a left click or a direct Press, and does nothing while the button is
 * inactive, disabled or not interactable.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ControlBindings.h"

namespace Engine::UI {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

std::vector<ControlBinding> Button::ControlBindings() const {
    return ControlBindingsOf(onClick);
}

void Button::OnPointerClick(PointerEventData& event) {
    if (event.button != PointerButton::Left) return;
    Press();
}

}  // namespace Engine::UI
