#pragma once
// LibraryView: the library's widgets — its character cards in display order, the element that
// closes the row, the gallery button, the tutorial's pointer over the first card, the scroll
// view and the entrance animator — and its links to the main menu and the painting viewer.
// Every field but `Items`, `EndItem` and `ScrollView` may be empty; without `CharacterModel`
// the live viewer (VV::Current) shows the chosen character.
#include <vector>

#include "app/UIView.h"
#include "painting/VV.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

namespace Project::UI {

class MainMenuController;
class LibraryItem;

class LibraryView : public UIView {
public:
    Engine::Ref<MainMenuController> UIMainMenuController;
    Engine::Ref<::VV> CharacterModel;
    std::vector<Engine::Ref<LibraryItem>> Items;
    Engine::Ref<Engine::GameObject> EndItem;
    Engine::Ref<Engine::UI::Button> GalleryButton;
    Engine::Ref<Engine::GameObject> TutorialIconPointer;
    Engine::Ref<Engine::UI::ScrollRect> ScrollView;
    Engine::Ref<Engine::Animator> UILibraryAnimator;

    template <class V>
    void Reflect(V& v) {
        v.Field("UIMainMenuController", UIMainMenuController);
        v.Field("CharacterModel", CharacterModel);
        v.Field("Items", Items);
        v.Field("EndItem", EndItem);
        v.Field("GalleryButton", GalleryButton);
        v.Field("TutorialIconPointer", TutorialIconPointer);
        v.Field("ScrollView", ScrollView);
        v.Field("UILibraryAnimator", UILibraryAnimator);
    }
};

}  // namespace Project::UI
