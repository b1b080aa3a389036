/*
 * Checks the localization table that the game loads by default, not one written by a test. The
 * fixture starts Localization in a new scene, stops if loading logged an error, and keeps the
 * parsed table for the tests. They compare English and Russian with each other and with what the
 * code relies on: keys, placeholders, default texts and script. An edit to the table or to the
 * service keys can therefore fail here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "localization/Localization.h"
#include "localization/LocalizationServiceKeys.h"
#include "platform/core/Resources.h"
#include "platform/testing/Harness.h"

using Project::Core::Localization::KeyValueLocalize;
using Project::Core::Localization::Localization;
using Project::Core::Localization::LocalizationServiceKeys;
using Project::Core::Localization::LocalizeLanguages;

namespace {

class ShippedTable : public testing::Test {
protected:
    void SetUp() override {
        h.NewScene();
        Localization& l = *Localization::Instance();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests do not go on to
        // use a table that failed to load.
        ASSERT_EQ(h.log().Count(Engine::LogLevel::Error), 0);
        table = l.localizations;
    }
    // Reports an absent language and returns an empty entry, so callers can loop over the result
    // without a null check. The entry is static because a reference to it is returned.
    const KeyValueLocalize& Language(const std::string& name) {
        auto* entry = table->localization.Find(name);
        EXPECT_TRUE(entry) << name;
        static const KeyValueLocalize none;
        return entry ? **entry : none;
    }
    Engine::Testing::Harness h;
    std::shared_ptr<LocalizeLanguages> table;
};

TEST_F(ShippedTable, NamesEnglishAndRussianWithTheSameKeys) {
    EXPECT_EQ(*table->locales.Find("en"), "English");
    EXPECT_EQ(*table->locales.Find("ru"), "Russian");
    for (const auto& [code, name] : table->locales)
        EXPECT_TRUE(table->localization.ContainsKey(name)) << code;
    // Keys are collected into sets, so a key present in just one language makes the comparison
    // fail whatever the order in the file.
    std::set<std::string> english, russian;
    for (auto [language, keys] : {std::pair{"English", &english}, std::pair{"Russian", &russian}})
        for (const auto& [key, text] : Language(language).localizeItems) {
            keys->insert(key);
            EXPECT_FALSE(text.empty()) << language << " " << key;
        }
    EXPECT_EQ(english, russian);
}

TEST_F(ShippedTable, HoldsEveryKeyTheCodeAsksForWithItsPlaceholders) {
    struct Key {
        std::string key;
        // Placeholders are numbered from zero without gaps: 3 means the text has {0}, {1} and {2}.
        int placeholders;
    };
    std::vector<Key> keys = {{"email_subject", 3},
                             {"email_template", 4},
                             {LocalizationServiceKeys::alertInternetErrorTitle, 0},
                             {LocalizationServiceKeys::alertInternetErrorBody, 0},
                             {LocalizationServiceKeys::alertInternetErrorText, 0}};
    // Adds ten keys, text_number0 to text_number9, none of which may have a placeholder.
    for (char digit = '0'; digit <= '9'; ++digit)
        keys.push_back({std::string("text_number") + digit, 0});
    for (const char* language : {"English", "Russian"})
        for (const Key& k : keys) {
            const std::string* text = Language(language).localizeItems.Find(k.key);
            // Fatal, because the text is dereferenced in the loop below.
            ASSERT_TRUE(text) << language << " lacks " << k.key;
            // Checks presence and absence alike. For email_subject with 3, the numbers 0 to 2 must
            // occur and {3} must not. Numbers from 4 up are not looked at, so a key with more
            // placeholders needs a higher bound here.
            for (int n = 0; n < 4; ++n)
                EXPECT_EQ(text->find("{" + std::to_string(n) + "}") != std::string::npos,
                          n < k.placeholders)
                    << language << " " << k.key << " {" << n << "}";
        }
}

TEST_F(ShippedTable, EveryLanguageFillsTheSamePlaceholdersOfAKey) {
    // Code passes one set of parameters whatever the language; a placeholder only one language
    // has would show as written in it.
    auto placeholders = [](const std::string& text) {
        // A set ignores order and repetition, which translations may change: "{1}, {0}, {1}" and
        // "{0} {1}" both give {0} and {1}.
        std::set<std::string> found;
        for (size_t open = text.find('{'); open != std::string::npos;
             open = text.find('{', open + 1)) {
            const size_t close = text.find('}', open);
            // An opening brace with no closing one after it ends the scan, since no later
            // placeholder can be complete either.
            if (close == std::string::npos) break;
            found.insert(text.substr(open, close - open + 1));
        }
        return found;
    };
    const auto& russian = Language("Russian").localizeItems;
    // Keys absent from Russian are passed over here; the test that compares the key sets reports
    // them.
    for (const auto& [key, english] : Language("English").localizeItems)
        if (const std::string* other = russian.Find(key))
            EXPECT_EQ(placeholders(english), placeholders(*other)) << key;
}

// The English wording of these texts exists twice, in the table and as defaults in the code.
// Changing one means changing the other.
TEST_F(ShippedTable, EnglishServiceTextsAreTheirDefaults) {
    const auto& items = Language("English").localizeItems;
    EXPECT_EQ(*items.Find(LocalizationServiceKeys::alertInternetErrorTitle),
              LocalizationServiceKeys::alertInternetErrorTitleDefault);
    EXPECT_EQ(*items.Find(LocalizationServiceKeys::alertInternetErrorBody),
              LocalizationServiceKeys::alertInternetErrorBodyDefault);
    EXPECT_EQ(*items.Find(LocalizationServiceKeys::alertInternetErrorText),
              LocalizationServiceKeys::alertInternetErrorTextDefault);
}

TEST_F(ShippedTable, RussianTextsAreWrittenInCyrillic) {
    // Every Russian text holds Cyrillic letters (UTF-8 lead bytes 0xD0/0xD1), unlike a copy of
    // the English one.
    for (const auto& [key, text] : Language("Russian").localizeItems) {
        bool cyrillic = false;
        // The bytes must be read as unsigned: where char is signed, 0xD0 would be negative and
        // match neither value. "П" is stored as 0xD0 0x9F, so a single Cyrillic letter is enough,
        // while a text of digits or placeholders alone would fail.
        for (unsigned char c : text)
            cyrillic |= c == 0xD0 || c == 0xD1;
        EXPECT_TRUE(cyrillic) << key;
    }
}

}  // namespace
