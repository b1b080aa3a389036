#pragma once
// PaintingView: the painting screen's links — the main menu, the painting viewer (the live one
// when empty) and the palette panel (open while active; may be empty).
#include "app/UIView.h"
#include "painting/VV.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Project::UI {

class MainMenuController;

class PaintingView : public UIView {
public:
    Engine::Ref<MainMenuController> UIMainMenuController;
    Engine::Ref<::VV> CharacterModel;
    Engine::Ref<Engine::GameObject> Palette;

    template <class V>
    void Reflect(V& v) {
        v.Field("UIMainMenuController", UIMainMenuController);
        v.Field("CharacterModel", CharacterModel);
        v.Field("Palette", Palette);
    }
};

}  // namespace Project::UI
