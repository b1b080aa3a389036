/*
 * Runs tables that lack the wanted language through the same sequence: look up a value, change the
 * language, and compare text, language and log each time. A probe text stands in the refresh list
 * and does a lookup during its own refresh, so a lookup that started another refresh would show up
 * as nesting. Each case expects one fallback and exactly one warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalizationTestSupport.h"
#include "platform/storage/PlayerPrefs.h"

using Engine::LogLevel;
using LocalizationTests::TableLaunch;
using Project::Core::Localization::Localization;
using Project::Core::Localization::LocalizedComponent;

namespace {

// A text that looks its value up on every refresh, as the localized components do. A refresh
// that starts another refresh before it ends is what used to recurse without end; past a few
// levels it stops and says so.
class LookingUpText : public LocalizedComponent {
public:
    // Depth rises before the lookup and falls after it, so it counts refreshes nested in each
    // other. A plain refresh goes from 0 to 1 and back; the fourth nested entry finds 3, sets the
    // flag and returns.
    void ChangeLanguageCommand() override {
        if (depth >= 3) {
            runaway = true;
            return;
        }
        ++depth;
        shown = Localization::Instance()->GetValueByKey("hello", "?");
        --depth;
    }
    // Both counters are shared by all instances and outlive a test, so each case resets them
    // before it starts.
    static inline int depth = 0;
    static inline bool runaway = false;
    std::string shown;
};

struct Missing {
    // Also becomes the suffix of the test's name, so it must be unique among the cases and use
    // characters gtest accepts there, such as letters and digits.
    const char* name;
    const char* table;
    const char* stored;  // "" for none: the device's language (English)
    // The language expected after the fallback, which need not be the one asked for.
    const char* language;
    const char* hello;
    const char* warning;
};

// gtest finds this by argument-dependent lookup and prints the case's name instead of the struct's
// raw bytes.
void PrintTo(const Missing& c, std::ostream* out) {
    *out << c.name;
}

class MissingLanguageTest : public testing::TestWithParam<Missing> {};

TEST_P(MissingLanguageTest, FallsBackOnceWithOneWarningAndNoRunawayRefresh) {
    const Missing& c = GetParam();
    LookingUpText::depth = 0;
    LookingUpText::runaway = false;
    TableLaunch launch(std::string(c.table), "en-US");
    // Stored before launch.localization() first makes the singleton, so the saved code can take
    // part in choosing the language.
    if (*c.stored) Engine::PlayerPrefs::SetString("selectedLanguage", c.stored);
    Localization& l = launch.localization();
    auto* text = launch.harness.Create("text")->AddComponent<LookingUpText>();
    // The probe does not register itself, so it is put into the list by hand; without this,
    // ChangeLanguage would not refresh it.
    l.AllLocalizedText.push_back(text);

    text->ChangeLanguageCommand();
    EXPECT_FALSE(LookingUpText::runaway);
    EXPECT_EQ(text->shown, c.hello);
    EXPECT_EQ(l.Language(), c.language);
    EXPECT_EQ(Localization::GetValue("hello", "?"), c.hello);
    l.ChangeLanguage(true);
    EXPECT_FALSE(LookingUpText::runaway);
    EXPECT_EQ(text->shown, c.hello);
    // Compares the complete list of warnings, so a second warning from the repeated lookups or
    // from ChangeLanguage would fail the case.
    EXPECT_EQ(launch.harness.log().Texts(LogLevel::Warning), std::vector<std::string>{c.warning});
    EXPECT_EQ(launch.harness.log().Count(LogLevel::Error), 0);
}

// In the first case English is wanted but absent, so Russian, the first language, is shown. In the
// second, "fr" leads to French, which has no entry; English is taken although Russian stands
// before it. In the third there is nothing to fall back to, so the language stays English and the
// lookup returns the caller's "?".
INSTANTIATE_TEST_SUITE_P(
    Tables, MissingLanguageTest,
    testing::Values(Missing{"NoEnglishTakesTheFirstLanguage",
                            R"({"locales": {"ru": "Russian", "de": "German"},
                    "localization": {"Russian": {"localizeItems": {"hello": "Привет"}},
                                     "German": {"localizeItems": {"hello": "Hallo"}}}})",
                            "", "Russian", "Привет",
                            "Localization: the table has no language English; showing Russian"},
                    Missing{"AStoredLanguageWithoutAnEntryTakesEnglish",
                            R"({"locales": {"en": "English", "fr": "French"},
                    "localization": {"Russian": {"localizeItems": {"hello": "Привет"}},
                                     "English": {"localizeItems": {"hello": "Hello"}}}})",
                            "fr", "English", "Hello",
                            "Localization: the table has no language French; showing English"},
                    Missing{
                        "NoLanguagesAtAllShowsTheDefaults", R"({"locales": {"en": "English"}})", "",
                        "English", "?",
                        "Localization: the table has no languages; showing the texts' defaults"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
