#pragma once
// SettingsView: the settings screen's link to the main menu.
#include "app/UIView.h"
#include "platform/core/Ref.h"

namespace Project::UI {

class MainMenuController;

class SettingsView : public UIView {
public:
    Engine::Ref<MainMenuController> UIMainMenuController;

    template <class V>
    void Reflect(V& v) {
        v.Field("UIMainMenuController", UIMainMenuController);
    }
};

}  // namespace Project::UI
