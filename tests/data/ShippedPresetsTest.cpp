// The presets the app ships: every model preset names a generated character, its icon, photo
// frame and tune, and the library offers every character; the default settings load.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "data/PresetsData.h"
#include "platform/testing/Harness.h"

using namespace Project::Core;
using Engine::LogLevel;
using Engine::Testing::Harness;

// Every model preset the library ships: the character it shows, in which pose, with which icon
// and to which tune. A character's rows follow its presets' file numbers.
const struct {
    // Used to look up the row for a loaded preset, so it must be unique within the table.
    const char* id;
    const char* character;
    // Compared with the preset's pose as a number, and also part of the expected icon name.
    int pose;
} kShipped[] = {
    {"FairyHello", "Fairy", 1},         {"FairyWave", "Fairy", 3},
    {"PrincessHappy", "Princess", 2},   {"PrincessDance", "Princess", 4},
    {"DancerBallet", "Dancer", 4},      {"DancerJump", "Dancer", 5},
    {"AstronautHello", "Astronaut", 1}, {"AstronautWave", "Astronaut", 3},
    {"DinosaurHello", "Dinosaur", 1},   {"DinosaurStomp", "Dinosaur", 2},
    {"RobotHello", "Robot", 1},         {"RobotDance", "Robot", 2},
    {"PirateHello", "Pirate", 2},       {"PirateSword", "Pirate", 3},
    {"KnightHello", "Knight", 3},       {"KnightShield", "Knight", 1},
};

// The equal counts, the lookup of each id in the table and the ban on repeated ids together mean
// that the loaded presets and the table match one to one. A missing, extra or duplicated preset
// breaks at least one of these checks.
TEST(ShippedPresets, EveryModelPresetIsCompleteAndEveryCharacterIsOffered) {
    Harness h;
    h.NewScene();
    PresetsData* presets = PresetsData::Instance();
    presets->Load();
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
    ASSERT_NE(presets->DefaultSettings(), nullptr);

    const auto& models = presets->Models();
    EXPECT_EQ(models.size(), std::size(kShipped));
    std::set<std::string> expected, offered, ids, keys;
    for (const auto& row : kShipped)
        expected.insert(row.character);
    for (const auto& model : models) {
        SCOPED_TRACE(model->Id);
        const auto row = std::find_if(std::begin(kShipped), std::end(kShipped),
                                      [&](const auto& r) { return model->Id == r.id; });
        // Has to stop the test, since the checks below dereference the row.
        ASSERT_NE(row, std::end(kShipped)) << "a preset the table does not know";
        // Inserting into a set reports false when the value was already there, which is how a
        // repeat is noticed.
        EXPECT_TRUE(ids.insert(model->Id).second) << "two presets share an id";
        EXPECT_FALSE(model->Name.empty());
        EXPECT_FALSE(model->Description.empty());
        // An ASSERT and not an EXPECT, because later lines read through the reference. The sprite
        // and the music clip are guarded in the same way.
        ASSERT_TRUE(model->CharacterModel) << "names a generated character";
        EXPECT_EQ(model->CharacterName(), row->character);
        EXPECT_EQ(int(model->Pose), row->pose);
        ASSERT_TRUE(model->Sprite) << "has its rendered icon";
        // For the FairyHello row the expected icon name is "FairyPose1".
        EXPECT_EQ(model->Sprite->name(),
                  row->character + std::string("Pose") + std::to_string(row->pose))
            << "the icon shows the preset's own character and pose";
        EXPECT_GT(model->Sprite->texture()->width(), 0);
        EXPECT_TRUE(model->PhotoFrame);
        ASSERT_EQ(model->MusicClips.size(), 1u);
        ASSERT_TRUE(model->MusicClips[0]) << "has its tune";
        EXPECT_EQ(model->MusicClips[0]->name(), row->character) << "the character's own tune";
        offered.insert(model->CharacterName());
        // Colours are saved by this key, so two presets sharing one would overwrite each other's
        // painting.
        EXPECT_TRUE(keys.insert(model->StoredColorsKey()).second)
            << "two presets share a stored-colours key";
    }
    // Both are sets, so a character with two presets counts once, and the comparison is about
    // which characters appear.
    EXPECT_EQ(offered, expected);
}
