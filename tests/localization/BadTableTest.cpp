/*
 * Feeds the localization missing or malformed tables and checks that the app still shows the
 * callers' default texts in English, with a single error naming the cause. A further test covers a
 * reload that fails after a good start.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LocalizationTestSupport.h"

using Engine::LogLevel;
using LocalizationTests::TableLaunch;
using Project::Core::Localization::Localization;

namespace {

struct BadTable {
    const char* name;
    // No value stands for a launch without a table, which differs from a table with empty text.
    std::optional<std::string> text;
    const char* errorPart;
};

class BadTableTest : public testing::TestWithParam<BadTable> {};

TEST_P(BadTableTest, LogsOneErrorAndShowsTheDefaultsInEnglish) {
    // The device asks for Russian, so ending up in English shows the fallback at work.
    TableLaunch launch(GetParam().text, "ru-RU");
    Localization& l = launch.localization();
    EXPECT_EQ(l.Language(), "English");
    EXPECT_EQ(Localization::GetValue("hello", "Hello"), "Hello");
    EXPECT_EQ(Localization::GetValue("other", "Other"), "Other");
    // Switching with no usable table must neither lose the defaults nor log a second error.
    l.ChangeLanguage(false);
    EXPECT_EQ(l.GetValueByKey("hello", "Hello"), "Hello");
    const auto errors = launch.harness.log().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(GetParam().errorPart), std::string::npos) << errors[0];
}

// The name of the row becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Tables, BadTableTest,
    testing::Values(
        BadTable{"Missing", std::nullopt,
                 "Localization/GameLocalize: the localization table is missing"},
        BadTable{"NotJson", "{\"locales\": {\"en\": ", "Localization/GameLocalize: not valid JSON"},
        BadTable{"WrongShape", R"({"localization": {"English": {"localizeItems": []}}})",
                 "localization.English.localizeItems is not an object"},
        BadTable{"BadAlignment",
                 R"({"localization": {"English": {"rules": {"alignments": {"Up": 0}}}}})",
                 "\"Up\" is not an alignment"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BadTable, AReloadThatFailsKeepsTheTableAsItWas) {
    TableLaunch launch(LocalizationTests::TwoLanguageTable, "ru-RU");
    Localization& l = launch.localization();
    // Alters the loaded text in memory, so that a table that was kept can be told from one read
    // afresh.
    l.localizations->localization.Find("Russian")->get()->localizeItems.Set("hello", "Здравствуй");
    // The new cache searches the data folder alone, so the reload cannot be served from what was
    // loaded before.
    launch.harness.runtime().resources() = Engine::ResourceCache({launch.harness.dataDir()});
    l.ReLoad();
    EXPECT_EQ(l.GetValueByKey("hello"), "Здравствуй");
    EXPECT_EQ(launch.harness.log().Count(LogLevel::Error), 1);
}

}  // namespace
