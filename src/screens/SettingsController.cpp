/*
 * Ties the settings widgets to the shared settings record. Start copies the record into the
 * widgets; from then on each slider or toggle handler reads its widget, writes the record and
 * saves it, and the volume handlers pass the level on to the sound controller. These handlers take
 * no arguments, so the widget must already hold its new value when they run, and they return
 * quietly if the view or widget is missing. The support mail is put together from localized
 * templates and device facts.
 */
#include "screens/SettingsController.h"

#include <optional>

#include "audio/SoundController.h"
#include "data/PrefsData.h"
#include "localization/Localization.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/StringFormat.h"
#include "platform/device/PlatformFacts.h"
#include "platform/device/PlatformUtil.h"
#include "platform/device/SystemLanguage.h"
#include "screens/MainMenuController.h"

namespace Project::UI {

namespace {

using Core::Localization::Localization;

// A missing label skips the redraw request too; the slider handlers still store their value.
void ShowValue(Engine::UI::Text* label, float value) {
    if (!label) return;
    label->text = SettingsController::ValueText(value);
    Engine::Runtime::RequestRedrawOfCurrent();
}

// The slider takes the stored value as its range allows, silently; its label shows what it took.
void ShowStored(Engine::UI::Slider* slider, Engine::UI::Text* label, int stored) {
    if (!slider) return;
    slider->SetValueWithoutNotify(float(stored));
    ShowValue(label, slider->value());
}

}  // namespace

std::string SettingsController::ValueText(float value) {
    return Engine::StringFormat(" \u2022 {0}%", value);
}

// Callers assign through one call and save through the next, so both must reach the same record; a
// copy would lose the change.
Core::SettingsPrefs& SettingsController::Settings() const {
    return Core::PrefsData::Instance()->Settings();
}

void SettingsController::Start() {
    SettingsView* view = View();
    if (!view) return;
    const Core::SettingsPrefs& settings = Settings();
    ShowStored(view->Sound.get(), view->SoundTitle.get(), settings.Volume);
    ShowStored(view->Sensivity.get(), view->SensivityTitle.get(), settings.Sensitivity);
    ShowStored(view->Music.get(), view->MusicTitle.get(), settings.MusicVolume);
    // Set without notifying, as the sliders are: a change event here could run
    // OnToggleNotification and save during start-up.
    if (view->NotificationToggle)
        view->NotificationToggle->SetIsOnWithoutNotify(settings.IsNotification);
}

void SettingsController::OnVolumeValueChange() {
    SettingsView* view = View();
    if (!view || !view->Sound) return;
    const float value = view->Sound->value();
    ShowValue(view->SoundTitle.get(), value);
    // The record keeps whole per cent, a fraction cut off, while the sound controller takes 0.75
    // for 75.
    Settings().Volume = int(value);
    Settings().Save();
    Core::SoundController::Instance()->SetVolume(value / 100.0f);
}

void SettingsController::OnMusicVolumeValueChange() {
    SettingsView* view = View();
    if (!view || !view->Music) return;
    const float value = view->Music->value();
    ShowValue(view->MusicTitle.get(), value);
    Settings().MusicVolume = int(value);
    Settings().Save();
    Core::SoundController::Instance()->SetMusicVolume(value / 100.0f);
}

void SettingsController::OnSensivityValueChange() {
    SettingsView* view = View();
    if (!view || !view->Sensivity) return;
    const float value = view->Sensivity->value();
    ShowValue(view->SensivityTitle.get(), value);
    Settings().Sensitivity = int(value);
    Settings().Save();
}

void SettingsController::OnToggleNotification() {
    SettingsView* view = View();
    if (!view || !view->NotificationToggle) return;
    Settings().IsNotification = view->NotificationToggle->isOn();
    Settings().Save();
}

void SettingsController::OnBtnChangeLang() {
    Localization::Instance()->ChangeLanguage(false);
}

void SettingsController::OnSendMail() {
    Localization* localization = Localization::Instance();
    if (!localization) return;  // the app is quitting
    const std::string subjectTemplate =
        localization->GetValueByKey("email_subject", "email_subject", true);
    const std::string bodyTemplate =
        localization->GetValueByKey("email_template", "email_template", true);
    // The template's placeholders follow the argument order: {0} the app's name, {1} its version,
    // {2} the language code. A translated template has to keep these numbers.
    const std::string subject =
        Engine::StringFormat(subjectTemplate, Engine::Application::productName(),
                             Engine::Application::version(), LanguageCode(localization->Locale()));

    // A clock set through SetClock wins, which fixes the time in the mail.
    const MailTime now = _clock ? _clock() : LocalMailTime();
    const std::string model = Engine::PlatformFacts::DeviceModel();
    const std::optional<std::string> systemLanguage = Engine::SystemLanguage::Read();
    // Here {0} is the model, {1} the operating system, {2} the device language's English name and
    // {3} the time; an empty model and an unread language both become "unknown".
    const std::string body =
        Engine::StringFormat(bodyTemplate, model.empty() ? std::string("unknown") : model,
                             Engine::PlatformFacts::OperatingSystem(),
                             SystemLanguageName(systemLanguage.value_or("")), MailTimeText(now));
    Engine::PlatformUtil::ETShowMailComposer(supportAddress, subject, body);
}

void SettingsController::OnBtnBack() {
    // Hiding comes first and needs no view, so the screen closes even when no main menu is wired.
    gameObject()->SetActive(false);
    if (View() && View()->UIMainMenuController) View()->UIMainMenuController->ShowLobby();
}

}  // namespace Project::UI
