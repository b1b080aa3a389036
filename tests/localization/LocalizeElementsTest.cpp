/*
 * Checks how Localization writes to single text elements, first through direct calls and then
 * through the component that registers itself. UI texts receive a value or a default, while
 * world-space text meshes also take the current language's alignment rule. Such a rule overwrites
 * the mesh's alignment, and nothing restores the authored one when a language without rules
 * follows, so the expected values depend on the order of the switches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalizationTestSupport.h"
#include "localization/LocalizationTextMesh.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"

using Engine::UI::TextAlignment;
using Engine::UI::TextMesh;
using LocalizationTests::TableLaunch;
using Project::Core::Localization::Localization;
using Project::Core::Localization::LocalizationTextMesh;

namespace {

// Russian right-aligns what is left-aligned and centres what is right-aligned; English has no
// rules.
const char* RuledTable = R"({
  "locales": { "en": "English", "ru": "Russian" },
  "localization": {
    "English": { "localizeItems": { "play": "Play" } },
    "Russian": { "rules": { "alignments": { "Left": "Right", "2": 1 } },
                 "localizeItems": { "play": "Играть" } }
  }
})";

TEST(LocalizeText, PutsTheValueOrTheDefaultAndLeavesUiAlignmentAlone) {
    TableLaunch launch{std::string(RuledTable)};
    Localization& l = launch.localization();
    // Russian is the language with alignment rules, so the unchanged UpperLeft below shows that UI
    // texts are left out of them.
    l.ChangeLanguage(false);
    auto* text = launch.harness.Create("label")->AddComponent<Engine::UI::Text>();
    text->alignment = Engine::TextAnchor::UpperLeft;
    l.LocalizeText(text, "play", "fallback");
    EXPECT_EQ(text->text, "Играть");
    EXPECT_EQ(text->alignment, Engine::TextAnchor::UpperLeft);
    l.LocalizeText(text, "absent", "fallback");
    EXPECT_EQ(text->text, "fallback");
    // A null text is accepted; returning from the call is the whole check.
    l.LocalizeText(nullptr, "play", "fallback");
}

TEST(ConfigTextMesh, AppliesTheLanguagesRuleAndKeepsAlignmentsWithoutOne) {
    TableLaunch launch{std::string(RuledTable)};
    Localization& l = launch.localization();
    struct Case {
        // Left becomes Right in Russian and stays Right in English, which has no rule to turn it
        // back. Right becomes Center through the rule "2": 1, written with the enum's numbers
        // where the other rule uses names. Center has no rule and stays.
        TextAlignment authored, english, russian, englishAgain;
    } cases[] = {
        {TextAlignment::Left, TextAlignment::Left, TextAlignment::Right, TextAlignment::Right},
        {TextAlignment::Right, TextAlignment::Right, TextAlignment::Center, TextAlignment::Center},
        {TextAlignment::Center, TextAlignment::Center, TextAlignment::Center,
         TextAlignment::Center},
    };
    for (const Case& c : cases) {
        auto* mesh = launch.harness.Create("sign")->AddComponent<TextMesh>();
        mesh->alignment = c.authored;
        const TextAlignment expected[] = {c.english, c.russian, c.englishAgain};
        for (int step = 0; step < 3; ++step) {  // English, Russian, English
            // Two switches per case bring the language back to English, so the next case starts
            // from the same state.
            if (step > 0) l.ChangeLanguage(false);
            // The mesh has no localization component, so the rule reaches it through this call.
            // One call applies one rule: Left ends as Right and is not carried on to Center.
            l.ConfigTextMesh(mesh);
            EXPECT_EQ(mesh->alignment, expected[step])
                << "authored " << int(c.authored) << ", step " << step;
        }
    }
    l.ConfigTextMesh(nullptr);
    l.LocalizeTextMesh(nullptr, "play", "x");
}

TEST(LocalizationTextMesh, FollowsTheLanguageKeepsItsKeyAndTakesTheAlignmentRule) {
    TableLaunch launch{std::string(RuledTable)};
    Localization& l = launch.localization();
    struct Case {
        const char* authored;
        TextAlignment alignment;
        const char* english;
        const char* russian;
        TextAlignment inRussian;
    } cases[] = {
        {"play", TextAlignment::Left, "Play", "Играть", TextAlignment::Right},
        {"Hello there", TextAlignment::Center, "Hello there", "Hello there", TextAlignment::Center},
    };
    std::vector<LocalizationTextMesh*> signs;
    for (const Case& c : cases) {
        Engine::GameObject* object = launch.harness.Create(c.authored);
        auto* mesh = object->AddComponent<TextMesh>();
        mesh->text = c.authored;
        mesh->alignment = c.alignment;
        signs.push_back(object->AddComponent<LocalizationTextMesh>());
        // The refused second component must not register either; the list size checked below would
        // otherwise exceed the number of signs.
        EXPECT_EQ(object->AddComponent<LocalizationTextMesh>(), nullptr);
    }
    launch.harness.Step();
    for (int step = 0; step < 3; ++step) {
        if (step > 0) l.ChangeLanguage(false);
        for (size_t i = 0; i < signs.size(); ++i) {
            const Case& c = cases[i];
            TextMesh* mesh = signs[i]->GetComponent<TextMesh>();
            // Step 1 is Russian, steps 0 and 2 are English. "Hello there" is no key and shows as
            // itself in each step.
            EXPECT_EQ(mesh->text, step == 1 ? c.russian : c.english) << c.authored << " " << step;
            // The alignment does not follow the text back: from step 1 on, the Russian rule's
            // result stays. The rule must also run once per switch, since a second run would take
            // Right on to Center.
            EXPECT_EQ(mesh->alignment, step == 0 ? c.alignment : c.inRussian)
                << c.authored << " " << step;
            EXPECT_EQ(signs[i]->LocalizationKey(), c.authored);
        }
    }
    EXPECT_EQ(l.AllLocalizedTextMeshes.size(), signs.size());

    auto* bare = launch.harness.Create("bare")->AddComponent<LocalizationTextMesh>();
    launch.harness.Step();
    l.ChangeLanguage(false);
    // Without a TextMesh there is no text to capture, so the key is empty after both the first
    // frame and a switch.
    EXPECT_EQ(bare->LocalizationKey(), "");
}

}  // namespace
