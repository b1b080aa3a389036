/*
 * Opens popups by asking the manager for them by type, so the launcher holds no reference to
 * either; one that is not registered leads to a logged warning.
 */
#include "ui/showcase/PopupLauncher.h"

#include "platform/core/Debug.h"
#include "ui/PopupManager.h"
#include "ui/PopupParentalControlView.h"
#include "ui/showcase/NotePopup.h"

namespace Project::UI::Showcase {

void PopupLauncher::OpenNote() {
    auto* note = PopupManager::Instance()->GetRegisteredPopup<NotePopup>();
    if (!note) {
        Engine::Debug::LogWarning("PopupLauncher " + ToString() + ": no NotePopup to open");
        return;
    }
    note->Show();
}

void PopupLauncher::OpenGate() {
    auto* gate = PopupManager::Instance()->GetRegisteredPopup<PopupParentalControlView>();
    if (!gate) {
        Engine::Debug::LogWarning("PopupLauncher " + ToString() +
                                  ": no PopupParentalControlView to open");
        return;
    }
    // Refs, so that a gate or label destroyed before the code is pressed is skipped.
    Engine::Ref<PopupParentalControlView> gateRef(gate);
    // Capturing the label instead of `this` keeps the action independent of the launcher's
    // lifetime.
    Engine::Ref<Engine::UI::Text> statusRef = status;
    // With the gate switched off, Show runs this action at once, without activating the gate
    // first.
    gate->Show([gateRef, statusRef] {
        if (statusRef) statusRef->text = "unlocked";
        if (gateRef) gateRef->Close();
    });
}

}  // namespace Project::UI::Showcase
