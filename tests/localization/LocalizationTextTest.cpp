/*
 * Follows text components from the authored string to what is shown. On its first frame, or
 * earlier if parameters are set, a component takes the text it finds as its key, replaces it with
 * the table's value and fills numbered placeholders. Later switches start again from the captured
 * key, because the text by then holds a translation. The tests cover parameters, replaced keys,
 * derived components, texts on other objects, inactive objects and scene files.
 */
#include <gtest/gtest.h>

#include <string>

#include "LocalizationTestSupport.h"
#include "localization/LocalizationText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

using Engine::LogLevel;
using Engine::UI::Text;
using LocalizationTests::TableLaunch;
using Project::Core::Localization::Localization;
using Project::Core::Localization::LocalizationText;

namespace {

// The "broken" entry's placeholder number is far too large for an int, in both languages. "pair"
// has two placeholders, so that a call can supply fewer values than the text asks for.
const char* ComponentTable = R"({
  "locales": { "en": "English", "ru": "Russian" },
  "localization": {
    "English": { "localizeItems": {
      "play": "Play", "score": "Score {0}", "pair": "{0} and {1}",
      "broken": "Bad {99999999999999999999}" } },
    "Russian": { "localizeItems": {
      "play": "Играть", "score": "Очки {0}", "pair": "{0} и {1}",
      "broken": "Плохо {99999999999999999999}" } }
  }
})";

class LocalizedTexts : public testing::Test {
protected:
    // A label whose authored text is `authored`, localized from its first frame.
    LocalizationText* Label(const std::string& authored, const char* name = "label") {
        // The authored text has to be in place before the first Step, since that is when it is
        // captured as the key.
        Engine::GameObject* object = launch.harness.Create(name);
        object->AddComponent<Text>()->text = authored;
        return object->AddComponent<LocalizationText>();
    }
    // Reads the text through the component, so it also works when that text sits on another
    // object. The component must have a text, because the pointer is dereferenced unchecked.
    static std::string Shown(LocalizationText* label) { return label->Text()->text; }

    TableLaunch launch{std::string(ComponentTable)};
};

TEST_F(LocalizedTexts, AnAuthoredKeyFollowsTheLanguageAndStaysTheKey) {
    struct Case {
        const char* authored;
        const char* english;
        const char* russian;
    } cases[] = {
        {"play", "Play", "Играть"},
        {"Press here", "Press here", "Press here"},  // not a key: kept in every language
        {"", "", ""},
    };
    std::vector<LocalizationText*> labels;
    for (const Case& c : cases)
        labels.push_back(Label(c.authored));
    launch.harness.Step();
    Localization& l = launch.localization();
    for (const auto& [language, english] :
         {std::pair{"English", true}, {"Russian", false}, {"English", true}}) {
        // The launch starts in English, so the first pass checks the state after the first frame
        // without a switch. The second pass switches to Russian and the third switches back.
        if (l.Language() != language) l.ChangeLanguage(false);
        ASSERT_EQ(l.Language(), language);
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(Shown(labels[i]), english ? cases[i].english : cases[i].russian)
                << language << " " << cases[i].authored;
            // In Russian the first label shows "Играть" but its key must still be "play". If the
            // key were read again from the shown text, the switch back to English would find no
            // entry.
            EXPECT_EQ(labels[i]->LocalizationKey(), cases[i].authored);
        }
    }
    // Labels whose text is empty or no key register like the others, so the count is three.
    EXPECT_EQ(l.AllLocalizedText.size(), labels.size());
    EXPECT_EQ(launch.harness.log().Count(LogLevel::Error), 0);
}

TEST_F(LocalizedTexts, ParametersFillThePlaceholdersInEveryLanguage) {
    LocalizationText* score = Label("score");
    LocalizationText* pair = Label("pair");
    // Before its first frame: the authored text is taken as the key first.
    score->SetParameters(7);
    // Had the key not been captured before the text was filled, the first frame would find "Score
    // 7" and take that as the key.
    EXPECT_EQ(score->LocalizationKey(), "score");
    EXPECT_EQ(Shown(score), "Score 7");
    // The same with the text given by reference, as a scene file gives it.
    Engine::GameObject* other = launch.harness.Create("other");
    Text* elsewhere = other->AddComponent<Text>();
    elsewhere->text = "score";
    auto* pointed = launch.harness.Create("pointer")->AddComponent<LocalizationText>();
    // The "pointer" object has no Text of its own; key capture and output both go through the one
    // given here.
    pointed->SetText(elsewhere);
    pointed->SetParameters(8);
    EXPECT_EQ(elsewhere->text, "Score 8");
    // This is the components' first frame, after the parameters were set. It has to keep the
    // captured key and the values, so the shown texts stay as they are.
    launch.harness.Step();
    EXPECT_EQ(Shown(score), "Score 7");
    EXPECT_EQ(elsewhere->text, "Score 8");
    EXPECT_EQ(pointed->LocalizationKey(), "score");

    pair->SetParameters("cats");  // more placeholders than values: the rest stays as written
    EXPECT_EQ(Shown(pair), "cats and {1}");
    // The switch takes the Russian value for the key and fills it again with the remembered
    // parameters, so "Score {0}" with 7 becomes "Очки 7".
    launch.localization().ChangeLanguage(false);
    EXPECT_EQ(Shown(score), "Очки 7");
    EXPECT_EQ(Shown(pair), "cats и {1}");

    // A const char* variable is passed here where a literal was passed before; both must print as
    // text. The new values replace the earlier ones, and 2.5 prints without trailing zeros.
    const char* pointer = "dogs";
    pair->SetParameters(pointer, 2.5);
    EXPECT_EQ(Shown(pair), "dogs и 2.5");
    // An empty call drops the earlier values, so the placeholders show as written again.
    pair->SetParameters();
    EXPECT_EQ(Shown(pair), "{0} и {1}");
    // A lone nullptr counts as having no parameters. The 7 is forgotten too, as the English text
    // after the next switch shows.
    score->SetParameters(nullptr);
    EXPECT_EQ(Shown(score), "Очки {0}");
    launch.localization().ChangeLanguage(false);
    EXPECT_EQ(Shown(score), "Score {0}");
}

TEST_F(LocalizedTexts, APlaceholderNumberTooLargeToReadShowsTheValueAsWritten) {
    LocalizationText* label = Label("broken");
    launch.harness.Step();
    // The value 1 has no readable placeholder to go to, so the table's text appears unchanged,
    // number and braces included, and the same holds after the switch.
    label->SetParameters(1);
    EXPECT_EQ(Shown(label), "Bad {99999999999999999999}");
    launch.localization().ChangeLanguage(false);
    EXPECT_EQ(Shown(label), "Плохо {99999999999999999999}");
}

TEST_F(LocalizedTexts, SettingTheKeyOrReLocalizingReplacesTheCapturedKey) {
    LocalizationText* label = Label("play");
    launch.harness.Step();
    label->SetLocalizationKey("score");
    EXPECT_EQ(Shown(label), "Score {0}");
    // A key without an entry is shown as its own text, and it replaces "score" as the captured
    // key.
    label->SetLocalizationKey("no such key");
    EXPECT_EQ(Shown(label), "no such key");

    label->Text()->text = "play";  // code puts a new key into the text
    launch.localization().ChangeLanguage(false);
    EXPECT_EQ(Shown(label), "no such key") << "a switch keeps the captured key";
    label->Text()->text = "play";
    // Unlike a switch, ReLocalize reads the key from the text again. "play" replaces "no such
    // key", and the language is Russian by now.
    label->ReLocalize();
    EXPECT_EQ(label->LocalizationKey(), "play");
    EXPECT_EQ(Shown(label), "Играть");
}

// Keys of its own, whatever the text says.
class ScoreText : public LocalizationText {
public:
    // Overriding GetKey replaces reading the key from the text, so the authored "play" in the test
    // below goes unused.
    std::string GetKey() override { return "score"; }
};

TEST_F(LocalizedTexts, ADerivedComponentChoosesTheKeyAndCountsAsTheSameComponent) {
    Engine::GameObject* object = launch.harness.Create("score");
    object->AddComponent<Text>()->text = "play";
    auto* score = object->AddComponent<ScoreText>();
    // The rule of one component per object treats a derived class as its base, so adding the base
    // type beside it is refused with null.
    EXPECT_EQ(object->AddComponent<LocalizationText>(), nullptr);
    launch.harness.Step();
    EXPECT_EQ(score->LocalizationKey(), "score");
    EXPECT_EQ(Shown(score), "Score {0}");
    // The text now shows "Score {0}", which is no key. ReLocalize asks GetKey again and so still
    // finds "score".
    score->ReLocalize();
    EXPECT_EQ(Shown(score), "Score {0}");
}

TEST_F(LocalizedTexts, TheTextCanBeAnotherObjectsAndWithoutOneNothingHappens) {
    Engine::GameObject* bare = launch.harness.Create("bare");
    auto* lonely = bare->AddComponent<LocalizationText>();
    Engine::GameObject* other = launch.harness.Create("other");
    Text* elsewhere = other->AddComponent<Text>();
    elsewhere->text = "play";
    auto* pointed = launch.harness.Create("pointer")->AddComponent<LocalizationText>();
    pointed->SetText(elsewhere);
    launch.harness.Step();
    EXPECT_EQ(elsewhere->text, "Play");
    EXPECT_EQ(pointed->LocalizationKey(), "play");

    // A component with neither its own nor a given text has a null Text(). The calls below and the
    // switch must pass over it without logging an error, while the other component still follows
    // the language.
    EXPECT_EQ(lonely->Text(), nullptr);
    lonely->SetParameters(3);
    lonely->ReLocalize();
    lonely->SetLocalizationKey("play");
    launch.localization().ChangeLanguage(false);
    EXPECT_EQ(elsewhere->text, "Играть");
    EXPECT_EQ(launch.harness.log().Count(LogLevel::Error), 0);
}

TEST_F(LocalizedTexts, AnInactiveLabelRegistersAndLocalizesWhenItFirstStarts) {
    LocalizationText* label = Label("play");
    // Deactivated before the first Step, so the component does not start: it is in no list, and
    // the switch leaves its authored text alone.
    label->gameObject()->SetActive(false);
    launch.harness.Step();
    Localization& l = launch.localization();
    EXPECT_TRUE(l.AllLocalizedText.empty());
    l.ChangeLanguage(false);
    EXPECT_EQ(Shown(label), "play");
    label->gameObject()->SetActive(true);
    launch.harness.Step();
    // The key is captured on this late start and looked up in the language current by then, so the
    // label goes from "play" to "Играть" without showing English.
    EXPECT_EQ(Shown(label), "Играть");
    EXPECT_EQ(l.AllLocalizedText.size(), 1u);
}

TEST_F(LocalizedTexts, ASceneFileLocalizesItsLabelsOnceEach) {
    launch.WriteAsset("Scenes/Menu.json", R"({"objects": [
      {"name": "Play", "components": [{"type": "Text", "text": "play"},
                                      {"type": "LocalizationText"}]},
      {"name": "Caption", "components": [{"type": "LocalizationText", "_text": "@Play"}]}
    ]})");
    // A failed load returns null, so the test stops here before it dereferences the objects the
    // scene should hold.
    ASSERT_NE(launch.harness.LoadScene("Scenes/Menu"), nullptr) << launch.harness.lastError;
    launch.harness.Step();
    EXPECT_EQ(Engine::GameObject::Find("Play")->GetComponent<Text>()->text, "Play");
    // "@Play" points Caption's component at the Text on the Play object. Two components then share
    // one text, and each registers for itself, hence two entries.
    EXPECT_EQ(launch.localization().AllLocalizedText.size(), 2u);

    launch.WriteAsset("Scenes/Twice.json", R"({"objects": [
      {"name": "Twice", "components": [{"type": "Text", "text": "play"},
                                       {"type": "LocalizationText"},
                                       {"type": "LocalizationText"}]}]})");
    // Two components of the kind on one object make the whole load fail, and the error names both
    // the file and the broken rule.
    EXPECT_EQ(launch.harness.LoadScene("Scenes/Twice"), nullptr);
    EXPECT_NE(launch.harness.lastError.find("Twice.json"), std::string::npos)
        << launch.harness.lastError;
    EXPECT_NE(launch.harness.lastError.find("at most once"), std::string::npos)
        << launch.harness.lastError;
}

}  // namespace
