/*
 * Drives image components through language switches and compares the sprite path each one ends up
 * with. The fixture writes small PNG files into the launch's asset folder, and the table maps a
 * key to one of those paths per language. A harness step gives new components their first frame,
 * in which they register and pick a sprite; later ChangeLanguage calls refresh them.
 */
#include <gtest/gtest.h>

#include <string>

#include "LocalizationTestSupport.h"
#include "localization/LocalizationImage.h"
#include "platform/core/GameObject.h"
#include "platform/render/PngCodec.h"
#include "platform/ui/Image.h"

using Engine::LogLevel;
using LocalizationTests::TableLaunch;
using Project::Core::Localization::Localization;
using Project::Core::Localization::LocalizationImage;

namespace {

// "lost_sign" has the same path in both languages and SetUp writes no picture for it, so its
// lookup succeeds while its sprite stays empty.
const char* ImageTable = R"({
  "locales": { "en": "English", "ru": "Russian" },
  "localization": {
    "English": { "localizeItems": { "play_sign": "Signs/Play_en", "lost_sign": "Signs/Lost" } },
    "Russian": { "localizeItems": { "play_sign": "Signs/Play_ru", "lost_sign": "Signs/Lost" } }
  }
})";

class LocalizedImages : public testing::Test {
protected:
    void SetUp() override {
        const auto png = Engine::EncodePng(Engine::Image::Filled(2, 2, 200, 40, 40));
        for (const char* path : {"Signs/Play_en.png", "Signs/Play_ru.png", "Signs/Flag.png"})
            launch.WriteAsset(path, std::string(png.begin(), png.end()));
    }
    // The key is set after AddComponent but before the test's first Step, in time for the
    // component's first frame.
    LocalizationImage* Sign(const std::string& key) {
        Engine::GameObject* object = launch.harness.Create(key);
        object->AddComponent<Engine::UI::Image>();
        auto* sign = object->AddComponent<LocalizationImage>();
        sign->localizationKey = key;
        return sign;
    }
    TableLaunch launch{std::string(ImageTable)};
};

TEST_F(LocalizedImages, TheSpriteFollowsTheLanguageAndAMissingKeyIsThePath) {
    struct Case {
        const char* key;
        const char* english;
        const char* russian;
    } cases[] = {
        {"play_sign", "Signs/Play_en", "Signs/Play_ru"},
        {"Signs/Flag", "Signs/Flag", "Signs/Flag"},  // not a key: the key is the path
        {"lost_sign", "", ""},                       // no picture there: no sprite
        {"Signs/Nowhere", "", ""},
    };
    std::vector<LocalizationImage*> signs;
    for (const Case& c : cases)
        signs.push_back(Sign(c.key));
    launch.harness.Step();
    Localization& l = launch.localization();
    for (bool english : {true, false, true}) {
        // ChangeLanguage(false) moves to the other of the two languages, so it is called just when
        // the current one is wrong. Over true, false, true that means no switch, then Russian,
        // then English again.
        if ((l.Locale() == "en") != english) l.ChangeLanguage(false);
        for (size_t i = 0; i < signs.size(); ++i)
            EXPECT_EQ(signs[i]->img->sprite, english ? cases[i].english : cases[i].russian)
                << cases[i].key << (english ? " in English" : " in Russian");
    }
    EXPECT_EQ(l.AllLocalizedImage.size(), signs.size());
    // The first two signs have pictures, so the first warning belongs to the third one and quotes
    // its path, Signs/Lost, not its key.
    const auto warnings = launch.harness.log().Texts(LogLevel::Warning);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find("\"Signs/Lost\""), std::string::npos) << warnings[0];
    EXPECT_EQ(launch.harness.log().Count(LogLevel::Error), 0);
}

// With no Image on the object, a refresh and a switch leave img null and the key unchanged. A
// second AddComponent returns null and leaves a single component on the object.
TEST_F(LocalizedImages, WithoutAnImageNothingHappensAndItIsPlacedOnce) {
    Engine::GameObject* bare = launch.harness.Create("bare");
    auto* sign = bare->AddComponent<LocalizationImage>();
    sign->localizationKey = "play_sign";
    launch.harness.Step();
    sign->ReLocalize();
    launch.localization().ChangeLanguage(false);
    EXPECT_FALSE(sign->img);
    EXPECT_EQ(sign->LocalizationKey(), "play_sign");

    EXPECT_EQ(bare->AddComponent<LocalizationImage>(), nullptr);
    EXPECT_EQ(bare->GetComponents<LocalizationImage>().size(), 1u);
}

}  // namespace
