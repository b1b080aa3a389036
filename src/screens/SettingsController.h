#pragma once
// SettingsController: the parents' screen, opened from the lobby behind the parental gate. Here
// it is the screen's frame only: it shows, and its back button returns to the lobby.
#include "app/UIController.h"
#include "screens/SettingsView.h"

namespace Project::UI {

class SettingsController : public UIController<SettingsView> {
public:
    // Hides the settings, then the main menu shows the lobby.
    void OnBtnBack();

    template <class V>
    void Reflect(V& v) {
        UIController<SettingsView>::Reflect(v);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("OnBtnBack", &SettingsController::OnBtnBack);
    }
};

}  // namespace Project::UI
