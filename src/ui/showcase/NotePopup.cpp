/*
 * Switches the object's active flag; the inherited OnEnable and OnDisable then inform the manager.
 */
#include "ui/showcase/NotePopup.h"

#include "platform/core/GameObject.h"

namespace Project::UI::Showcase {

void NotePopup::Show() {
    gameObject()->SetActive(true);
}

void NotePopup::Close() {
    gameObject()->SetActive(false);
}

}  // namespace Project::UI::Showcase
