/*
 * Connects the library's cards to the viewer and the main menu, and switches the cards between
 * tutorial and normal use. _OnEnable sets the screen-wide state and, outside the tutorial, unlocks
 * the cards; OnStart binds the cards and applies the tutorial's limits to them; Update holds the
 * pointer back until the entrance animation is through. A tap goes from the card's persistent call
 * to OnItemClick, then to OnBtnCharacterSelect with the card's preset.
 */
#include "screens/LibraryController.h"

#include <string>

#include <nlohmann/json.hpp>

#include "painting/VV.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "screens/LibraryItem.h"
#include "screens/MainMenuController.h"
#include "screens/TutorialProgress.h"

namespace Project::UI {

namespace {

// The object's path from its root, as GameObject::Find and "@Path" arguments read it.
std::string PathOf(const Engine::GameObject* object) {
    std::string path = object->name();
    // Climbs to the root, putting each parent's name in front: Card under Row under Canvas gives
    // Canvas/Row/Card.
    for (Engine::Transform* t = object->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace

void LibraryController::OnBtnBack() {
    gameObject()->SetActive(false);
    if (View() && View()->UIMainMenuController) View()->UIMainMenuController->ShowLobby();
}

void LibraryController::OnBtnGallery() {
    if (View() && View()->UIMainMenuController) View()->UIMainMenuController->ShowGallery();
}

void LibraryController::OnItemClick(LibraryItem* item) {
    if (item) OnBtnCharacterSelect(item->Preset.get());
}

void LibraryController::OnBtnCharacterSelect(Core::ModelPreset* preset) {
    gameObject()->SetActive(false);
    // The view's own model comes first, VV::Current() stands in for it. With neither, a warning is
    // logged and the painting screen still opens.
    VV* viewer = View() && View()->CharacterModel ? View()->CharacterModel.get() : VV::Current();
    if (viewer)
        viewer->ShowCharacterByPreset(preset);
    else
        Engine::Debug::LogWarning("LibraryController " + ToString() +
                                  ": no viewer to show the character in");
    if (View() && View()->UIMainMenuController) View()->UIMainMenuController->ShowPainting();
}

void LibraryController::_OnEnable() {
    LibraryView* view = View();
    if (!view) return;
    const bool tutorial = TutorialRunning();
    if (view->TutorialIconPointer) view->TutorialIconPointer->SetActive(false);
    if (view->GalleryButton) view->GalleryButton->interactable = !tutorial;
    if (view->ScrollView) view->ScrollView->SetEnabled(!tutorial);
    // The cards' tutorial limits are set in OnStart; the loop below lifts them at a showing after
    // the tutorial has ended.
    if (tutorial) return;
    for (const auto& item : view->Items) {
        if (!item) continue;
        if (Engine::UI::Button* button = item->Button()) button->interactable = true;
        if (item->TutorialBacklight) item->TutorialBacklight->SetActive(false);
    }
}

void LibraryController::OnStart() {
    LibraryView* view = View();
    if (!view) return;
    const bool tutorial = TutorialRunning();
    for (size_t i = 0; i < view->Items.size(); ++i) {
        LibraryItem* item = view->Items[i].get();
        if (!item) continue;
        // Active first: the binding finds its card by path among the active objects.
        item->gameObject()->SetActive(true);
        if (Engine::UI::Button* button = item->Button()) {
            // The card travels as an "@" path argument. The name bound below is registered in
            // Methods to OnItemClick, which takes the card, not to the function of that name,
            // which takes a preset.
            const Engine::Json card = "@" + PathOf(item->gameObject());
            std::string error;
            if (!button->onClick.AddPersistentCall(
                    gameObject(), "LibraryController.OnBtnCharacterSelect", &card, &error))
                Engine::Debug::LogError("LibraryController " + ToString() + ": " + error);
            if (tutorial) button->interactable = i == 0;
        }
        if (tutorial && item->TutorialBacklight) item->TutorialBacklight->SetActive(i == 0);
    }
    if (view->EndItem) view->EndItem->transform()->SetAsLastSibling();
}

void LibraryController::Update() {
    LibraryView* view = View();
    if (!view || !TutorialRunning() || !view->UILibraryAnimator) return;
    // The time is a fraction of the state's length, so 0.5 is halfway and a value above 1 means it
    // has played through once.
    if (view->UILibraryAnimator->GetCurrentStateInfo(0).normalizedTime > 1 &&
        view->TutorialIconPointer)
        view->TutorialIconPointer->SetActive(true);
}

}  // namespace Project::UI
