// The presets: loading the data assets in a stable order, their references, bad values.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/JSON.h"
#include "data/PrefsData.h"
#include "data/PresetsData.h"

using namespace Project::Core;
using DataTest::Launch;
using DataTest::TempFolder;
using Engine::Color;
using Engine::LogLevel;

// Nothing is available until Load runs, as the two checks before it show. Afterwards the models
// must come in a fixed order with their template, sprite and audio references resolved.
TEST(Presets, ModelsLoadInAssetNameOrderWithTheirReferences) {
    TempFolder data;
    Launch app(data.path(), {DataTest::PresetsFixture("Loading")});
    PresetsData* presets = PresetsData::Instance();
    EXPECT_TRUE(presets->Models().empty());
    EXPECT_EQ(presets->DefaultSettings(), nullptr);
    presets->Load();
    // The message is built only on failure, when there is at least one error text to index.
    EXPECT_EQ(app.log.Count(LogLevel::Error), 0) << app.log.Texts(LogLevel::Error)[0];

    // The menu preset in the same folder is another type and is left out.
    const auto& models = presets->Models();
    ASSERT_EQ(models.size(), 3u);
    const char* names[] = {"Fairy", "Dancing fairy", "Knight"};
    // Runs parallel to the names above. The first two share the model name "Fairy" and differ by
    // pose, and the knight's pose of 0 gives a key without the word "Pose".
    const char* keys[] = {"FairyPose1", "FairyPose2", "Knight0"};
    for (size_t i = 0; i < models.size(); ++i) {
        EXPECT_EQ(models[i]->Name, names[i]);
        EXPECT_EQ(models[i]->StoredColorsKey(), keys[i]);
    }
    EXPECT_EQ(models[0]->Id, "fairy-1");
    // An asset without an id still loads and leaves the field empty.
    EXPECT_EQ(models[1]->Id, "");
    // Two poses of one character share its template.
    EXPECT_EQ(models[0]->CharacterModel.get(), models[1]->CharacterModel.get());
    EXPECT_EQ(models[0]->CharacterName(), "Fairy");

    const Engine::Sprite* icon = models[1]->Sprite.get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->texture()->width(), 4);
    EXPECT_EQ(icon->rect().height, 2);
    EXPECT_EQ(icon->pivot(), Engine::Vector2(0.5f, 0.5f));
    EXPECT_FALSE(models[0]->Sprite);

    ASSERT_EQ(models[1]->MusicClips.size(), 1u);
    const Engine::AudioClip& tick = *models[1]->MusicClips[0];
    EXPECT_EQ(tick.channels(), 2);
    EXPECT_EQ(tick.frequency(), 8000);
    // Counted per channel: 3 samples on 2 channels make the six interleaved floats compared below,
    // and the length is 3 / 8000 of a second.
    EXPECT_EQ(tick.samples(), 3);
    EXPECT_FLOAT_EQ(tick.length(), 3.0f / 8000);
    // The scale is 32768, so the negative end reaches exactly -1 while the largest positive value
    // stops just short of 1.
    EXPECT_EQ(tick.data(), (std::vector<float>{0, 0.5f, -1, 32767 / 32768.0f, 0, -0.5f}));
}

TEST(Presets, DefaultSettingsAreAuthoredOverTheNewAssetValuesAndSeedTheSettings) {
    TempFolder data;
    Launch app(data.path(), {DataTest::PresetsFixture("Loading")});
    PresetsData::Instance()->Load();
    const DefaultSettingsPreset* defaults = PresetsData::Instance()->DefaultSettings();
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->SensivityRangeMobile.X.Max, 3);
    EXPECT_EQ(defaults->SensivityRangeMobile.Y.Max, 0);
    EXPECT_EQ(defaults->OutlineColor, Color(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(defaults->OutlineOffsetFromFov.Evaluate(60), 0.03f);
    EXPECT_EQ(defaults->MaxFov, 60);
    EXPECT_EQ(defaults->RippleWight, 0.5f);

    // The presets must already be loaded, because the settings record takes its starting values
    // from them. The data folder is empty, so nothing stored overrides the 30, 70 and 40.
    PrefsData::Instance()->Load();
    EXPECT_EQ(JSON::Write(PrefsData::Instance()->Settings()),
              R"({"Sensitivity":30,"Volume":70,"MusicVolume":40,"IsNotification":false})");
}

// A bad field costs the whole asset but not the load: the intact model is still there, while the
// default settings stay null. Each of the two files gives one error, and for a nested value the
// message names the whole path of fields.
TEST(Presets, ABadValueIsAnErrorNamingTheFileAndField) {
    TempFolder data;
    Launch app(data.path(), {DataTest::PresetsFixture("BadValue")});
    PresetsData::Instance()->Load();
    const auto errors = app.log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    const struct {
        const char* file;
        std::vector<const char*> mentions;
    } expected[] = {
        {"Presets/Models/Broken.json", {"field \"Pose\"", "integer"}},
        {"Presets/DefaultSettings.json",
         {"field \"SensivityRangeEditor\"", "field \"Y\"", "field \"Min\"", "number"}},
    };
    // Errors are matched by position, so this also fixes the order in which the two files are
    // reported.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NE(errors[i].find(expected[i].file), std::string::npos) << errors[i];
        for (const char* part : expected[i].mentions)
            EXPECT_NE(errors[i].find(part), std::string::npos) << errors[i];
    }
    ASSERT_EQ(PresetsData::Instance()->Models().size(), 1u);
    EXPECT_EQ(PresetsData::Instance()->Models()[0]->Name, "Fairy");
    EXPECT_EQ(PresetsData::Instance()->DefaultSettings(), nullptr);
}

TEST(Presets, TheShippedDefaultSettingsLoadAndHangTogether) {
    TempFolder data;
    Launch app(data.path());
    PresetsData::Instance()->Load();
    EXPECT_EQ(app.log.Count(LogLevel::Error), 0) << app.log.Texts(LogLevel::Error)[0];
    const DefaultSettingsPreset* d = PresetsData::Instance()->DefaultSettings();
    ASSERT_NE(d, nullptr);
    // Two inputs with four ranges each make eight ranges. A minimum above zero keeps the lowest
    // setting from stopping the input altogether.
    for (const SensivityData* input : {&d->SensivityRangeMobile, &d->SensivityRangeEditor})
        for (const SensivityValueData* range :
             {&input->X, &input->Y, &input->PerspectiveZoom, &input->OrthoZoom}) {
            EXPECT_GT(range->Min, 0);
            EXPECT_LT(range->Min, range->Max);
        }
    EXPECT_LT(d->MinFov, d->MaxFov);
    // Wider views draw the outline wider, never vanishing.
    const auto& outline = d->OutlineOffsetFromFov;
    EXPECT_GT(outline.Evaluate(d->MinFov), 0);
    EXPECT_LT(outline.Evaluate(d->MinFov), outline.Evaluate(d->MaxFov));
    for (int percent : {d->Volume, d->MusicVolume, d->Sensitivity}) {
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
    }
}

// The speed runs linearly from Min at 0 to Max at 100: for 25 it is 2 + (6 - 2) * 0.25 = 3. Values
// outside that span are held at the ends, so -40 gives 2 and 250 gives 6.
TEST(Presets, TheStoredSensitivityPicksTheSpeedInsideARange) {
    const SensivityValueData range{2, 6};
    const struct {
        int sensitivity;
        float speed;
    } cases[] = {{0, 2}, {100, 6}, {50, 4}, {25, 3}, {-40, 2}, {250, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(range.At(c.sensitivity), c.speed) << c.sensitivity;
    // In float arithmetic 0.1f + (0.7f - 0.1f) need not round back to 0.7f, so the top of the
    // range is checked for exact equality.
    const SensivityValueData odd{0.1f, 0.7f};
    EXPECT_EQ(odd.At(100), 0.7f);
}

// Populate lays the text over a new asset, so members left out keep their initial values: only r
// changes in the colour, and MinFov stays 15. A colour must be an object here. The array form used
// in the preference records throws.
TEST(Presets, PopulateMakesADataAssetFilledWithoutConverters) {
    TempFolder data;
    Launch app(data.path());
    auto preset = JSON::Populate<DefaultSettingsPreset>(
        R"({"Volume":3,"OutlineColor":{"r":0.5},"SensivityRangeMobile":{"X":{"Max":9}}})");
    EXPECT_EQ(preset->Volume, 3);
    EXPECT_EQ(preset->OutlineColor, Color(0.5f, 1, 1, 1));
    EXPECT_EQ(preset->SensivityRangeMobile.X.Max, 9);
    EXPECT_EQ(preset->MinFov, 15);
    EXPECT_THROW(JSON::Populate<DefaultSettingsPreset>(R"({"OutlineColor":[1,0,0,1]})"), JsonError);
}
