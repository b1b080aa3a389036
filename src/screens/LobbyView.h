#pragma once
// LobbyView: the lobby's links — the main menu that switches screens, and the animator of the
// lobby's entrance (may be empty: then the tutorial's pointer never shows).
#include "app/UIView.h"
#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"

namespace Project::UI {

class MainMenuController;

class LobbyView : public UIView {
public:
    Engine::Ref<MainMenuController> UIMainMenuController;
    Engine::Ref<Engine::Animator> UIMainMenuAnimator;

    template <class V>
    void Reflect(V& v) {
        v.Field("UIMainMenuController", UIMainMenuController);
        v.Field("UIMainMenuAnimator", UIMainMenuAnimator);
    }
};

}  // namespace Project::UI
