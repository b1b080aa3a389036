// The presets the app ships: every model preset names a generated character, its icon and photo
// frame, and the library offers every character; the default settings load.
#include <gtest/gtest.h>

#include <set>

#include "data/PresetsData.h"
#include "platform/testing/Harness.h"

using namespace Project::Core;
using Engine::LogLevel;
using Engine::Testing::Harness;

TEST(ShippedPresets, EveryModelPresetIsCompleteAndEveryCharacterIsOffered) {
    Harness h;
    h.NewScene();
    PresetsData* presets = PresetsData::Instance();
    presets->Load();
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
    ASSERT_NE(presets->DefaultSettings(), nullptr);

    const auto& models = presets->Models();
    ASSERT_GE(models.size(), 12u);
    std::set<std::string> characters, keys;
    for (const auto& model : models) {
        SCOPED_TRACE(model->Name);
        EXPECT_FALSE(model->Name.empty());
        ASSERT_TRUE(model->CharacterModel) << "names a generated character";
        ASSERT_TRUE(model->Sprite) << "has its rendered icon";
        EXPECT_GT(model->Sprite->texture()->width(), 0);
        EXPECT_TRUE(model->PhotoFrame);
        EXPECT_GE(int(model->Pose), 1);
        EXPECT_LE(int(model->Pose), 5);
        characters.insert(model->CharacterName());
        EXPECT_TRUE(keys.insert(model->StoredColorsKey()).second)
            << "two presets share a stored-colours key";
    }
    EXPECT_EQ(characters, (std::set<std::string>{"Astronaut", "Dancer", "Dinosaur", "Fairy",
                                                 "Princess", "Robot"}));
}
