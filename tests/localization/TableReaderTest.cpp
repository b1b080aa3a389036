/*
 * Parses small JSON tables and checks the resulting locales, items and language order, then
 * applies one language's replacement rules through a launched localization object. The reader
 * tests call the parser directly, while the rules test needs a launch, because the answer depends
 * on the language selected at that moment.
 */
#include <gtest/gtest.h>

#include "LocalizationTestSupport.h"
#include "localization/LocalizationTableReader.h"

using Project::Core::Localization::Localization;
using Project::Core::Localization::ReadLocalizationTable;
using Project::Core::Localization::TextAlignment;

namespace {

TEST(TableReader, DropsLineBreaksAndTabsAndMatchesMembersInAnyCase) {
    std::string error;
    auto table = ReadLocalizationTable(
        "{\"LOCALES\": {\"en\": \"English\"},\n\"Localization\": {\"English\": {\r\n"
        "\"LocalizeItems\": {\"two\": \"one\\nand\ttwo\", \"n\": 7}, \"extra\": 1}}}",
        &error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(*table->locales.Find("en"), "English");
    const auto& items = (*table->localization.Find("English"))->localizeItems;
    // The escaped line break inside the JSON string survives, while the raw tab before "two" is
    // dropped, so the last words join up.
    EXPECT_EQ(*items.Find("two"), "one\nandtwo");
    // A number given as an item is kept as its text.
    EXPECT_EQ(*items.Find("n"), "7");
}

TEST(TableReader, KeepsTheFilesOrderOfLanguages) {
    auto table =
        ReadLocalizationTable(R"({"localization": {"Zulu": {}, "Alpha": {}, "Mid": {}}})", nullptr);
    ASSERT_TRUE(table);
    std::vector<std::string> names;
    for (const auto& [name, entry] : table->localization)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Zulu", "Alpha", "Mid"}));
}

// An alignment may be written by name in any case or by number. Here 0 is Left and 1 is Center, so
// "1": 0 turns Center into Left.
constexpr const char* RuledTable = R"({
  "locales": { "en": "English", "he": "Hebrew" },
  "localization": {
    "English": { "localizeItems": {} },
    "Hebrew": { "rules": { "alignments": { "Left": "Right", "1": 0, "right": 1 },
                           "fonts": { "Comfortaa": "Rubik" } } }
  }
})";

TEST(Rules, ReplaceAlignmentsAndFontsOfTheCurrentLanguageOnly) {
    LocalizationTests::TableLaunch launch(RuledTable);
    Localization& l = launch.localization();
    TextAlignment aligned;
    std::string font;
    // English has no rules, so both calls return false. The variable was never initialised, so the
    // failing call itself has to write Left.
    EXPECT_FALSE(l.ChangeAlignmentByRule(TextAlignment::Right, aligned));
    EXPECT_EQ(aligned, TextAlignment::Left);
    EXPECT_FALSE(l.ChangeFontByRule("Comfortaa", font));
    EXPECT_EQ(font, "");

    l.ChangeLanguage(false);
    ASSERT_EQ(l.Language(), "Hebrew");
    struct Case {
        TextAlignment from, to;
    };
    for (Case c : {Case{TextAlignment::Left, TextAlignment::Right},
                   Case{TextAlignment::Center, TextAlignment::Left},
                   Case{TextAlignment::Right, TextAlignment::Center}}) {
        EXPECT_TRUE(l.ChangeAlignmentByRule(c.from, aligned));
        EXPECT_EQ(aligned, c.to);
    }
    EXPECT_TRUE(l.ChangeFontByRule("Comfortaa", font));
    EXPECT_EQ(font, "Rubik");
}

}  // namespace
