// The parents' settings on the main canvas: what the controls show of a stored record, what each
// control stores and applies, the language switch, and the mail to support.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScreensTestSupport.h"
#include "app/startup/DontDestroyPreloader.h"
#include "audio/SoundController.h"
#include "data/PrefsData.h"
#include "localization/Localization.h"
#include "platform/device/PlatformFacts.h"
#include "platform/device/PlatformUtil.h"
#include "platform/storage/ObscuredPrefs.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace Engine;
using Project::Core::PrefsData;
using Project::Core::SoundController;
using Project::Core::Localization::Localization;
using Project::UI::SettingsController;
using ScreensTest::Screens;

namespace {

// Supplies the sound controller whose volumes and mixer the tests read. It ends in a comma because
// CanvasScene() puts it right before the canvas prefab in the object list.
const char* kSounds = R"(
      {"name": "Sounds", "components": [
        {"type": "AudioSource", "outputAudioMixerGroup": "asset:Sounds/MainMixer/Sound"},
        {"type": "SoundController"}]},)";

// The canvas as the app starts it, with `record` (if any) stored as the settings record; the
// settings are then opened.
struct Settings : Screens {
    // The comma operator runs Store() first and then passes kSounds on, so the record is already
    // stored when the base constructor loads the scene. Storing it in the constructor's body would
    // be too late for whatever reads the settings during the load. The harness must exist before
    // this, as the prefs are written here.
    explicit Settings(Testing::Harness& h, const std::string& record = "")
        : Screens(h, (Store(record), kSounds)) {
        if (!loaded) return;
        Project::App::DontDestroyPreloader::Load();
        menu->loading = false;
        // The settings screen is still closed after this step. Open() is a separate call, so a
        // test can look at the mixer before the screen is first shown.
        h.Step();
    }
    static bool Store(const std::string& record) {
        // An empty record writes nothing at all, so the key stays missing, as on a first run.
        if (record.empty()) return false;
        ObscuredPrefs::SetString("Settings", record);
        return ObscuredPrefs::Save();
    }
    // Activates the screen's object directly, so neither the menu nor the parental gate takes
    // part.
    void Open() {
        settings->gameObject()->SetActive(true);
        h.Step();
    }
    Project::UI::SettingsView* view() const { return settings->View(); }
    // Reads a mixer parameter in decibels. The starting value of 1000 is far from any level the
    // tests expect, so a failed read cannot pass for a real one.
    static float MixerDb(const char* parameter) {
        float db = 1000;
        EXPECT_TRUE(SoundController::Instance()->mixer->GetFloat(parameter, db)) << parameter;
        return db;
    }
    // The texts shown on the settings screen now, labels of values left out.
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        // The language test compares two of these lists index by index, so it relies on the texts
        // coming in the same order on each call. Texts with a percent sign are dropped because a
        // value reads the same in both languages.
        for (auto* text : settings->gameObject()->GetComponentsInChildren<UI::Text>())
            if (text->text.find('%') == std::string::npos) out.push_back(text->text);
        return out;
    }
};

// The settings record as it is on disk now.
nlohmann::json StoredRecord() {
    // Without a stored record the default parses to an empty object. Looking up a field then gives
    // null, which fails the comparison instead of throwing a parse error.
    return nlohmann::json::parse(ObscuredPrefs::GetString("Settings", "{}"));
}

// The expected text comes from the controller's own formatter, so the tests check which value a
// label shows, not how it is written.
std::string Label(float value) {
    return SettingsController::ValueText(value);
}

}  // namespace

// The levels follow 20 * log10(volume / 100): 30 gives -10.4576 dB and 70 gives -3.098 dB. In the
// second row 250 counts as 100, which is 0 dB, and -40 counts as 0, where the level stops at -80
// dB because the logarithm has no finite value.
TEST(SettingsScreen, TheFirstShowingShowsTheRecordAndStoresNothing) {
    struct Case {
        const char* what;
        std::string record;
        float sound, music, sensitivity;
        bool notifications;
        float soundDb, musicDb;
    } cases[] = {
        {"in range",
         R"({"Sensitivity": 45, "Volume": 30, "MusicVolume": 70, "IsNotification": true})", 30, 70,
         45, true, -10.4576f, -3.098f},
        // Shown as the sliders limit them; heard at most at full volume and at least silent.
        {"out of range",
         R"({"Sensitivity": 130, "Volume": 250, "MusicVolume": -40, "IsNotification": false})", 100,
         0, 100, false, 0, -80},
    };
    for (const Case& c : cases) {
        Testing::Harness h;
        Settings s(h, c.record);
        ASSERT_TRUE(s.loaded);
        // Read before Open(), so the stored volumes must already have been applied at the start,
        // without the settings screen.
        EXPECT_NEAR(Settings::MixerDb("SoundVolume"), c.soundDb, 1e-3f) << c.what;
        EXPECT_NEAR(Settings::MixerDb("MusicVolume"), c.musicDb, 1e-3f) << c.what;
        const float volumeBefore = SoundController::Instance()->Volume();

        s.Open();
        auto* view = s.view();
        EXPECT_EQ(view->Sound->value(), c.sound) << c.what;
        EXPECT_EQ(view->Music->value(), c.music) << c.what;
        EXPECT_EQ(view->Sensivity->value(), c.sensitivity) << c.what;
        EXPECT_EQ(view->SoundTitle->text, Label(c.sound)) << c.what;
        EXPECT_EQ(view->MusicTitle->text, Label(c.music)) << c.what;
        EXPECT_EQ(view->SensivityTitle->text, Label(c.sensitivity)) << c.what;
        EXPECT_EQ(view->NotificationToggle->isOn(), c.notifications) << c.what;

        // Nothing stored back, nothing applied again.
        EXPECT_EQ(ObscuredPrefs::GetString("Settings"), c.record) << c.what;
        EXPECT_EQ(SoundController::Instance()->Volume(), volumeBefore) << c.what;
        EXPECT_EQ(h.log().Count(LogLevel::Error), 0) << c.what;
    }
}

// Each row starts from the same record and moves one slider. The fraction is lost only in the
// record: 33.6 is stored as 33, but the sound controller plays at 0.336 and the label is made from
// 33.6.
TEST(SettingsScreen, EachSliderStoresItsValueCutAndAppliesItWhole) {
    struct Case {
        const char* slider;
        float value;
        int stored;           // in the record, fraction dropped
        // A slider must leave the other volumes alone, so unmoved ones keep the record's values
        // divided by 100: 20 gives 0.2 and 50 gives 0.5. The row for the turning speed expects
        // both unchanged.
        float volume, music;  // the sound controller's after the move
    } cases[] = {
        {"Sound", 33.6f, 33, 0.336f, 0.5f},
        {"Music", 0, 0, 0.2f, 0},
        {"Music", 100, 100, 0.2f, 1},
        {"Sensivity", 72.9f, 72, 0.2f, 0.5f},
    };
    for (const Case& c : cases) {
        Testing::Harness h;
        Settings s(h, R"({"Sensitivity": 10, "Volume": 20, "MusicVolume": 50})");
        ASSERT_TRUE(s.loaded);
        s.Open();
        auto* view = s.view();
        const std::string which = c.slider;
        UI::Slider* slider = which == "Sound"   ? view->Sound.get()
                             : which == "Music" ? view->Music.get()
                                                : view->Sensivity.get();
        UI::Text* label = which == "Sound"   ? view->SoundTitle.get()
                          : which == "Music" ? view->MusicTitle.get()
                                             : view->SensivityTitle.get();
        // With whole numbers only, the slider would round 33.6 itself, and the cut made when
        // storing could not be told apart from that.
        slider->SetWholeNumbers(false);  // a slider that allows fractions
        // No step follows, so the label, the settings in memory, the stored record and the volumes
        // must all be updated within this call.
        slider->SetValue(c.value);

        EXPECT_EQ(label->text, Label(c.value)) << c.slider;
        const auto& settings = PrefsData::Instance()->Settings();
        const int stored = which == "Sound"   ? settings.Volume
                           : which == "Music" ? settings.MusicVolume
                                              : settings.Sensitivity;
        EXPECT_EQ(stored, c.stored) << c.slider;
        const char* field = which == "Sound"   ? "Volume"
                            : which == "Music" ? "MusicVolume"
                                               : "Sensitivity";
        // Read back from the prefs and not from PrefsData, so a change kept only in memory fails
        // here.
        EXPECT_EQ(StoredRecord()[field], c.stored) << c.slider << ": saved at once";
        EXPECT_FLOAT_EQ(SoundController::Instance()->Volume(), c.volume) << c.slider;
        EXPECT_FLOAT_EQ(SoundController::Instance()->MusicVolume(), c.music) << c.slider;
    }
}

// Zero has no logarithm, so silence is the fixed floor of -80 dB. The sounds at 80 stay at 20 *
// log10(0.8) = -1.9382 dB. The record is saved as a whole, which is why Volume is checked too:
// moving the music must not lose it.
TEST(SettingsScreen, TheMusicAtZeroIsSilentInTheMixerAndStoredForTheNextRun) {
    Testing::Harness h;
    Settings s(h, R"({"Volume": 80, "MusicVolume": 60})");
    ASSERT_TRUE(s.loaded);
    s.Open();
    s.view()->Music->SetValue(0);
    EXPECT_NEAR(Settings::MixerDb("MusicVolume"), -80, 1e-3f);
    EXPECT_NEAR(Settings::MixerDb("SoundVolume"), -1.9382f, 1e-3f) << "the sounds untouched";
    EXPECT_EQ(StoredRecord()["MusicVolume"], 0);
    EXPECT_EQ(StoredRecord()["Volume"], 80);
}

TEST(SettingsScreen, TheToggleStoresTheNotificationsAtOnce) {
    Testing::Harness h;
    Settings s(h, R"({"IsNotification": false})");
    ASSERT_TRUE(s.loaded);
    s.Open();
    // The record starts with false, so going to true first makes both turns real changes.
    for (bool on : {true, false}) {
        s.view()->NotificationToggle->SetIsOn(on);
        EXPECT_EQ(PrefsData::Instance()->Settings().IsNotification, on);
        EXPECT_EQ(StoredRecord()["IsNotification"], on);
    }
}

// No language is stored, so the device language set by the base, en-US, decides and the screen
// starts in English.
TEST(SettingsScreen, TheLanguageButtonChangesEveryLabelAtOnceAndBack) {
    Testing::Harness h;
    Settings s(h);
    ASSERT_TRUE(s.loaded);
    s.Open();
    const std::vector<std::string> english = s.Labels();
    ASSERT_GE(english.size(), 7u) << "title, three sliders, reminders, language, mail";
    for (const char* text :
         {"Settings", "Sounds", "Music", "Turning speed", "Reminders", "English", "Write to us"})
        EXPECT_NE(std::find(english.begin(), english.end(), text), english.end()) << text;

    // The labels are read again without a step, so the switch has to reach them before the call
    // returns.
    s.settings->OnBtnChangeLang();
    EXPECT_EQ(Localization::Instance()->Locale(), "ru");
    const std::vector<std::string> russian = s.Labels();
    // Stops the test if the counts differ, since the loop below uses one index for both lists.
    ASSERT_EQ(russian.size(), english.size());
    // Each text must differ between the languages, including the name on the language button. A
    // label spelled the same in both would fail here.
    for (size_t i = 0; i < english.size(); ++i)
        EXPECT_NE(russian[i], english[i]) << "still in English: " << english[i];
    EXPECT_NE(std::find(russian.begin(), russian.end(), "Настройки"), russian.end());
    // The language is kept in PlayerPrefs under its own key, apart from the settings record.
    EXPECT_EQ(PlayerPrefs::GetString("selectedLanguage"), "ru") << "remembered";

    s.settings->OnBtnChangeLang();
    EXPECT_EQ(s.Labels(), english);
}

// Covers a plain code and codes with a region in either spelling. English stands in for each of
// them, and the button then goes on to Russian just as it does from English.
TEST(SettingsScreen, AStoredLanguageTheTableLacksShowsEnglishWarnedOnce) {
    for (const char* stored : {"de", "de-DE", "xx_YY"}) {
        Testing::Harness h;
        // Stored before the canvas is built, so the first lookup of a text already meets the
        // unknown language.
        PlayerPrefs::SetString("selectedLanguage", stored);
        Settings s(h);
        ASSERT_TRUE(s.loaded);
        s.Open();
        // Gives a warning that is repeated on each lookup or frame the time to show up in the
        // count. One warning or none is accepted.
        h.Steps(10);
        const std::vector<std::string> labels = s.Labels();
        EXPECT_NE(std::find(labels.begin(), labels.end(), "Write to us"), labels.end()) << stored;
        EXPECT_LE(h.log().Count(LogLevel::Warning), 1) << stored << ": not on every lookup";
        s.settings->OnBtnChangeLang();
        EXPECT_EQ(Localization::Instance()->Locale(), "ru") << stored << ": the button switches";
    }
}

// Compares the complete link, so the encoding must match to the character. Spaces become %20, line
// breaks %0D%0A, the plus of the time zone %2B, and the ampersand in the device name %26, as a
// bare one would end the body. The language line says English in both rows because it names the
// device's language, not the one chosen in the app.
TEST(SettingsScreen, TheMailToSupportIsOpenedExactlyEncoded) {
    struct Case {
        const char* locale;
        Project::UI::MailTime time;
        std::string link;
    } cases[] = {
        {"en",
         {2026, 12, 24, 15, 48, 0, -3 * 3600},
         "mailto:support@brushling.example"
         "?subject=App%200.1.0%20%28EN%29%3A%20a%20note%20from%20a%20parent"
         "&body=Hello%21%0D%0A%0D%0AYour%20message%3A%0D%0A%0D%0A%0D%0A%0D%0A"
         "Device%3A%20Test%20Tablet%207%20%26%20Co%0D%0ASystem%3A%20TestOS%201.2%0D%0A"
         "Language%3A%20English%0D%0ATime%3A%202026-12-24%2015%3A48%3A00%20UTC%2B-3"},
        {"ru",
         {2027, 1, 2, 3, 4, 5, 5 * 3600 + 1800},
         "mailto:support@brushling.example"
         "?subject=App%200.1.0%20%28RU%29%3A%20%D0%BF%D0%B8%D1%81%D1%8C%D0%BC%D0%BE%20%D0%BE%D1%82"
         "%20%D1%80%D0%BE%D0%B4%D0%B8%D1%82%D0%B5%D0%BB%D0%B5%D0%B9"
         "&body=%D0%97%D0%B4%D1%80%D0%B0%D0%B2%D1%81%D1%82%D0%B2%D1%83%D0%B9%D1%82%D0%B5%21"
         "%0D%0A%0D%0A%D0%92%D0%B0%D1%88%D0%B5%20%D1%81%D0%BE%D0%BE%D0%B1%D1%89%D0%B5%D0%BD"
         "%D0%B8%D0%B5%3A%0D%0A%0D%0A%0D%0A%0D%0A%D0%A3%D1%81%D1%82%D1%80%D0%BE%D0%B9%D1%81"
         "%D1%82%D0%B2%D0%BE%3A%20Test%20Tablet%207%20%26%20Co%0D%0A%D0%A1%D0%B8%D1%81%D1%82"
         "%D0%B5%D0%BC%D0%B0%3A%20TestOS%201.2%0D%0A%D0%AF%D0%B7%D1%8B%D0%BA%3A%20English"
         "%0D%0A%D0%92%D1%80%D0%B5%D0%BC%D1%8F%3A%202027-01-02%2003%3A04%3A05%20UTC%2B5"},
    };
    for (const Case& c : cases) {
        Testing::Harness h;
        Settings s(h);
        ASSERT_TRUE(s.loaded);
        // Shared with the backend, which is registered on the harness's runtime. The harness is
        // declared earlier and so destroyed later than this variable; the copy held by the lambda
        // keeps the list alive until then.
        auto links = std::make_shared<std::vector<std::string>>();
        // Records the link in place of opening it and returns true to report success.
        PlatformUtil::UseBackend(h.runtime(), {{}, [links](const std::string& url) {
                                                   links->push_back(url);
                                                   return true;
                                               }});
        PlatformFacts::SimulateDevice("Test Tablet 7 & Co", "TestOS 1.2");
        s.Open();
        // The app starts in English, so one press is enough to reach the row's Russian.
        if (Localization::Instance()->Locale() != c.locale) s.settings->OnBtnChangeLang();
        // Fixes the time, zone included, before the mail is built. The offset of 5 * 3600 + 1800
        // seconds is five and a half hours, of which the link shows only UTC+5.
        s.settings->SetClock([t = c.time] { return t; });
        s.settings->OnSendMail();
        // Exactly one link per press; the assertion also guards the access to the first element
        // below.
        ASSERT_EQ(links->size(), 1u) << c.locale;
        EXPECT_EQ(links->at(0), c.link) << c.locale;
    }
}
