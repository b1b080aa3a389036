/*
 * Handles the lobby's two buttons and places the tutorial's hand. Each enabling hides the hand and
 * the highlight; Update then polls the entrance animator and brings them back once it has played
 * through.
 */
#include "screens/LobbyController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "screens/MainMenuController.h"
#include "screens/TutorialProgress.h"

namespace Project::UI {

void LobbyController::OnBtnStart() {
    // The lobby hides itself because the main menu's Show calls only activate the next screen.
    gameObject()->SetActive(false);
    if (View() && View()->UIMainMenuController) View()->UIMainMenuController->ShowLibrary();
}

void LobbyController::OnBtnGallery() {
    if (View() && View()->UIMainMenuController) View()->UIMainMenuController->ShowGallery();
}

void LobbyController::SetTutorialPointerPosDelta(Engine::GameObject* go,
                                                 const Engine::Vector3& pos) {
    go->transform()->SetPosition(pos);
}

void LobbyController::_OnEnable() {
    if (TutorialBacklight) TutorialBacklight->gameObject()->SetActive(false);
    if (TutorialIconPointer) TutorialIconPointer->SetActive(false);
}

void LobbyController::Update() {
    const bool tutorial = TutorialRunning();
    Engine::Animator* animator = View() ? View()->UIMainMenuAnimator.get() : nullptr;
    // Past this line `tutorial` is true, so the calls below only ever show; hiding is left to
    // _OnEnable.
    if (!tutorial || !animator) return;
    // Until the entrance has played once through the button is still moving in.
    if (!(animator->GetCurrentStateInfo(0).normalizedTime > 1)) return;
    if (TutorialBacklight) TutorialBacklight->gameObject()->SetActive(tutorial);
    // The hand is moved before it is activated, so it doesn't appear at an old place.
    if (tutorial && TutorialIconPointer && ButtonStart)
        SetTutorialPointerPosDelta(TutorialIconPointer.get(), ButtonStart->transform()->position());
    if (TutorialIconPointer) TutorialIconPointer->SetActive(tutorial);
}

}  // namespace Project::UI
