#pragma once
// SettingsView: the settings screen's widgets — the three percent sliders, each with the label
// that shows its value, the notifications toggle — and the main menu it returns to.
#include "app/UIView.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Project::UI {

class MainMenuController;

class SettingsView : public UIView {
public:
    Engine::Ref<MainMenuController> UIMainMenuController;
    Engine::Ref<Engine::UI::Slider> Sensivity;  // camera sensitivity in per cent
    Engine::Ref<Engine::UI::Text> SensivityTitle;
    Engine::Ref<Engine::UI::Slider> Sound;  // sound-effects volume in per cent
    Engine::Ref<Engine::UI::Text> SoundTitle;
    Engine::Ref<Engine::UI::Slider> Music;  // music volume in per cent
    Engine::Ref<Engine::UI::Text> MusicTitle;
    Engine::Ref<Engine::UI::Toggle> NotificationToggle;

    template <class V>
    void Reflect(V& v) {
        v.Field("UIMainMenuController", UIMainMenuController);
        v.Field("Sensivity", Sensivity);
        v.Field("SensivityTitle", SensivityTitle);
        v.Field("Sound", Sound);
        v.Field("SoundTitle", SoundTitle);
        v.Field("Music", Music);
        v.Field("MusicTitle", MusicTitle);
        v.Field("NotificationToggle", NotificationToggle);
    }
};

}  // namespace Project::UI
