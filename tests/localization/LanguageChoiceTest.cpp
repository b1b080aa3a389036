/*
 * Checks how the language is chosen, switched and used for lookups. A launch is given a table and
 * a device language. The first start takes the device's language if the table has it and English
 * otherwise, and stores the result under "selectedLanguage". A locale that is already stored takes
 * precedence over the device. The lookup tests then cover keys that are absent.
 */
#include <gtest/gtest.h>

#include "LocalizationTestSupport.h"
#include "platform/storage/PlayerPrefs.h"

using Engine::LogLevel;
using Engine::PlayerPrefs::GetString;
using LocalizationTests::TableLaunch;
using LocalizationTests::TwoLanguageTable;
using Project::Core::Localization::Localization;

namespace {

struct FirstStart {
    const char* device;  // "" when the device names no language
    const char* locale;
    const char* language;
    const char* hello;
};

class FirstStartTest : public testing::TestWithParam<FirstStart> {};

TEST_P(FirstStartTest, TakesTheDeviceLanguageAndStoresIt) {
    const FirstStart& c = GetParam();
    TableLaunch launch(TwoLanguageTable, c.device);
    Localization& l = launch.localization();
    EXPECT_EQ(l.Locale(), c.locale);
    EXPECT_EQ(l.Language(), c.language);
    EXPECT_EQ(GetString("selectedLanguage"), c.locale);
    EXPECT_EQ(Localization::GetValue("hello", "?"), c.hello);
    EXPECT_EQ(launch.harness.log().Count(LogLevel::Warning), 0);
    EXPECT_EQ(launch.harness.log().Count(LogLevel::Error), 0);
}

// Region and letter case do not matter, so "ru-RU" and "RU" both give "ru". A language the table
// lacks, or none at all, ends as "en", and that is what gets stored, not the device's own locale.
INSTANTIATE_TEST_SUITE_P(Devices, FirstStartTest,
                         testing::Values(FirstStart{"ru-RU", "ru", "Russian", "Привет"},
                                         FirstStart{"RU", "ru", "Russian", "Привет"},
                                         FirstStart{"de-DE", "en", "English", "Hello"},
                                         FirstStart{"en-GB", "en", "English", "Hello"},
                                         FirstStart{"", "en", "English", "Hello"}));

struct Stored {
    const char* locale;
    const char* language;
    const char* warning;  // "" for none
};

class StoredLocaleTest : public testing::TestWithParam<Stored> {};

TEST_P(StoredLocaleTest, FindsItsLanguageOrFallsBackToEnglish) {
    const Stored& c = GetParam();
    TableLaunch launch(TwoLanguageTable, "ru-RU");
    // Must be set before localization() is first called, or the ru-RU device would decide the
    // language.
    Engine::PlayerPrefs::SetString("selectedLanguage", c.locale);
    Localization& l = launch.localization();
    // The stored locale is kept as it is, even when the language shown for it is English.
    EXPECT_EQ(l.Locale(), c.locale);
    EXPECT_EQ(l.Language(), c.language);
    std::vector<std::string> expected;
    // An empty warning leaves the list empty, so the comparison below then demands that no warning
    // was logged.
    if (*c.warning) expected.push_back(c.warning);
    EXPECT_EQ(launch.harness.log().Texts(LogLevel::Warning), expected);
}

// Both German rows show English, but only the one with a region logs a warning.
INSTANTIATE_TEST_SUITE_P(Stores, StoredLocaleTest,
                         testing::Values(Stored{"en-GB", "English", ""},
                                         Stored{"ru-RU", "Russian", ""},
                                         Stored{"de", "English", ""},
                                         Stored{"de-DE", "English", "Language not Found de-DE"}));

// With two languages the second switch wraps round to the first: en, ru, then en again. The new
// choice is stored as part of the switch.
TEST(LanguageSwitch, TogglesThroughTheTableAndBack) {
    TableLaunch launch(TwoLanguageTable, "de-DE");
    Localization& l = launch.localization();
    l.ChangeLanguage(false);
    EXPECT_EQ(l.Locale(), "ru");
    EXPECT_EQ(GetString("selectedLanguage"), "ru");
    EXPECT_EQ(l.GetValueByKey("hello"), "Привет");
    l.ChangeLanguage(false);
    EXPECT_EQ(l.Locale(), "en");
    EXPECT_EQ(l.Language(), "English");
    EXPECT_EQ(l.GetValueByKey("hello"), "Hello");
}

// French is listed among the locales but has no texts. The language name changes to French all the
// same, while lookups go on answering in Russian rather than with nothing.
TEST(LanguageSwitch, ALanguageWithoutAnEntryKeepsThePreviousTexts) {
    TableLaunch launch(R"({
      "locales": { "en": "English", "ru": "Russian", "fr": "French" },
      "localization": {
        "English": { "localizeItems": { "hello": "Hello" } },
        "Russian": { "localizeItems": { "hello": "Привет" } }
      }
    })",
                       "ru-RU");
    Localization& l = launch.localization();
    Engine::PlayerPrefs::SetString("selectedLanguage", "fr");
    l.ChangeLanguage(true);
    EXPECT_EQ(l.Language(), "French");
    EXPECT_EQ(l.GetValueByKey("hello"), "Привет");
}

// Without a default the answer is an empty string, so a caller that wants something visible has to
// pass one.
TEST(Lookup, AnAbsentKeyAnswersTheCallersDefault) {
    TableLaunch launch(TwoLanguageTable, "en-US");
    Localization& l = launch.localization();
    EXPECT_EQ(l.GetValueByKey("absent", "fallback"), "fallback");
    EXPECT_EQ(l.GetValueByKey("absent"), "");
    EXPECT_EQ(l["hello"], "Hello");
    EXPECT_EQ(Localization::GetValue("absent", "absent"), "absent");
}

}  // namespace
