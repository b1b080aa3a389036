#pragma once
// SettingsController: the parents' screen, opened from the lobby behind the parental gate. Three
// sliders set the sound-effects volume, the music volume and the camera's turning speed, in per
// cent; a toggle the notifications; a button switches the language (English ↔ Russian), another
// writes a mail to support with the device's details. Every change is stored at once in the
// settings record; the volumes also reach the sound controller at once, the sensitivity only
// through the record, which the viewer reads whenever it turns the camera.
//
// On its first showing (it handles its first frame itself) the controls take the record's
// values without raising their change events, limited by the sliders' ranges; nothing is stored
// then, so a value out of range in the record stays there until the parent moves that slider.
// Each value label reads " • {0}%" with the slider's value. The back button and the back key
// (OnBtnBack) hide the screen and show the lobby. Below its rows the layout keeps an empty one,
// "ExtraToggles", for one more parents' switch.
//
// Scene fields: `_view` (SettingsView), `supportAddress` (the mail's recipient).
#include <string>

#include "app/UIController.h"
#include "screens/SettingsMail.h"
#include "screens/SettingsView.h"

namespace Project::Core {
class SettingsPrefs;
}

namespace Project::UI {

class SettingsController : public UIController<SettingsView> {
public:
    std::string supportAddress = "support@brushling.example";

    void OnVolumeValueChange();
    void OnMusicVolumeValueChange();
    void OnSensivityValueChange();
    void OnToggleNotification();
    // Switches to the table's next language; every localized text follows at once.
    void OnBtnChangeLang();
    // Opens the mail program with a mail to `supportAddress`, its subject naming the app, its
    // version and the language, its body the device, the system, its language and the time.
    void OnSendMail();
    // Hides the settings, then the main menu shows the lobby.
    void OnBtnBack();

    // Where OnSendMail reads the time (the local clock unless set).
    void SetClock(MailClock clock) { _clock = std::move(clock); }

    // " • {0}%" with the value as a float prints (a whole number without decimals).
    static std::string ValueText(float value);

    template <class V>
    void Reflect(V& v) {
        UIController<SettingsView>::Reflect(v);
        v.Field("supportAddress", supportAddress);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("OnVolumeValueChange", &SettingsController::OnVolumeValueChange);
        m.Method("OnMusicVolumeValueChange", &SettingsController::OnMusicVolumeValueChange);
        m.Method("OnSensivityValueChange", &SettingsController::OnSensivityValueChange);
        m.Method("OnToggleNotification", &SettingsController::OnToggleNotification);
        m.Method("OnBtnChangeLang", &SettingsController::OnBtnChangeLang);
        m.Method("OnSendMail", &SettingsController::OnSendMail);
        m.Method("OnBtnBack", &SettingsController::OnBtnBack);
    }

protected:
    // The first frame: the controls show the record.
    void Start() override;

private:
    Core::SettingsPrefs& Settings() const;

    MailClock _clock;
};

}  // namespace Project::UI
