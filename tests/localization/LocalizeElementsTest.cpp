#include <gtest/gtest.h>

#include <string>

#include "LocalizationTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

using LocalizationTests::TableLaunch;
using Project::Core::Localization::Localization;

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
    l.ChangeLanguage(false);
    auto* text = launch.harness.Create("label")->AddComponent<Engine::UI::Text>();
    text->alignment = Engine::TextAnchor::UpperLeft;
    l.LocalizeText(text, "play", "fallback");
    EXPECT_EQ(text->text, "Играть");
    EXPECT_EQ(text->alignment, Engine::TextAnchor::UpperLeft);
    l.LocalizeText(text, "absent", "fallback");
    EXPECT_EQ(text->text, "fallback");
    l.LocalizeText(nullptr, "play", "fallback");
}

}  // namespace
