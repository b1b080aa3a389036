// The preference records: loading from the obscuring store, the rewrite of what cannot be read,
// and the stored texts.
#include <gtest/gtest.h>

#include <functional>

#include "DataTestSupport.h"
#include "data/JSON.h"
#include "data/PrefsData.h"
#include "data/PresetsData.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

using namespace Project::Core;
using DataTest::Launch;
using DataTest::Stored;
using DataTest::TempFolder;
using Engine::Color;
using Engine::LogLevel;

namespace {

// Compared as exact text, so the member order and the absence of spaces matter as much as the
// values.
const char* const kDefaultSettingsText =
    R"({"Sensitivity":50,"Volume":50,"MusicVolume":50,"IsNotification":true})";

// A launch whose default settings are those of a new asset (50, 50, 50, true).
struct PrefsLaunch : Launch {
    // The base launch and the defaults member are both complete before this body runs, so the
    // pointer handed to PresetsData refers to a finished object. The log is cleared last, so the
    // error and warning counts in a test cover only what the test itself causes.
    explicit PrefsLaunch(const std::string& dataDir) : Launch(dataDir) {
        PresetsData::Instance()->SetDefaultSettings(&defaults);
        log.Clear();
    }
    PrefsData& prefs() { return *PrefsData::Instance(); }
    DefaultSettingsPreset defaults;
};

}  // namespace

// With nothing stored, Load must leave the settings at the preset's values and the other two
// records empty or false, log no error, and store nothing. A store that stays empty shows that
// defaults are not saved merely because they were loaded.
TEST(Prefs, TheFirstRunHasThePresetDefaultsAndWritesNothing) {
    TempFolder folder;
    PrefsLaunch app(folder.path());
    // Taken before Load, so the address comparison below shows that loading fills the existing
    // record and that references held by callers stay valid.
    SettingsPrefs& settings = app.prefs().Settings();
    app.prefs().Load();
    EXPECT_EQ(JSON::Write(settings), kDefaultSettingsText);
    EXPECT_EQ(JSON::Write(app.prefs().Tutorial()),
              R"({"IsTutorEnded":false,"IsColor1Select":false,"IsColor2Select":false,)"
              R"("IsSwipeEnded":false,"IsChangeBackEnded":false})");
    EXPECT_TRUE(app.prefs().Characters().ByName.empty());
    EXPECT_EQ(&settings, &app.prefs().Settings());  // filled in place
    EXPECT_EQ(app.log.Count(LogLevel::Error), 0);
    for (const char* key : {"Settings", "Tutorial", "Characters"})
        EXPECT_EQ(Stored(folder.path(), key), "<missing>") << key;
}

// A text that reads cleanly stays in the store exactly as it was, even with members missing or
// unknown. A text that fails is logged once and rewritten from whatever was read before the
// failure. In the wrong-type row Volume 20 is taken, "loud" stops the reading, and the Sensitivity
// of 9 after it is never reached, so 50 is written back. The row cut short likewise keeps its 20.
TEST(Prefs, StoredSettingsOverrideThePresetMemberByMemberOrAreRewritten) {
    const struct {
        const char* what;
        const char* stored;
        int volume;
        const char* error;  // the start of the one error line, or null
        const char* storedAfter;
    } cases[] = {
        {"only Volume", R"({"Volume":20})", 20, nullptr, R"({"Volume":20})"},
        {"an unknown member", R"({"Volume":20,"OldMember":[1,2]})", 20, nullptr,
         R"({"Volume":20,"OldMember":[1,2]})"},
        {"not JSON", "Volume=20", 50, "Settings Load(): ", kDefaultSettingsText},
        {"cut short", R"({"Volume":20,"Sensi)", 20, "Settings Load(): ",
         R"({"Sensitivity":50,"Volume":20,"MusicVolume":50,"IsNotification":true})"},
        {"a member of the wrong type", R"({"Volume":20,"MusicVolume":"loud","Sensitivity":9})", 20,
         "Settings Load(): ",
         R"({"Sensitivity":50,"Volume":20,"MusicVolume":50,"IsNotification":true})"},
        {"not an object", "[20]", 50, "Settings Load(): ", kDefaultSettingsText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        DataTest::Store(folder.path(), "Settings", c.stored);
        PrefsLaunch app(folder.path());
        app.prefs().Load();
        const SettingsPrefs& settings = app.prefs().Settings();
        EXPECT_EQ(settings.Volume, c.volume);
        EXPECT_EQ(settings.MusicVolume, 50);
        EXPECT_EQ(settings.Sensitivity, 50);
        EXPECT_TRUE(settings.IsNotification);
        const auto errors = app.log.Texts(LogLevel::Error);
        if (c.error) {
            ASSERT_EQ(errors.size(), 1u);
            // Searching backwards from position 0 can match only at the very start, so this is a
            // "starts with" check.
            EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
            EXPECT_GT(errors[0].size(), std::string(c.error).size()) << "the reason is given";
        } else {
            // The streamed message is evaluated only when the check fails, so errors[0] is not
            // touched while the vector is empty.
            EXPECT_TRUE(errors.empty()) << errors[0];
        }
        EXPECT_EQ(Stored(folder.path(), "Settings"), c.storedAfter);
        // The next save writes the record as it stands; unknown members are gone.
        app.prefs().Settings().Save();
        // The reference still points at the live record, so it already reflects the state that was
        // saved. For the "only Volume" row the stored text grows from one member to all four, with
        // 20 for Volume and 50 for the other two numbers.
        EXPECT_EQ(Stored(folder.path(), "Settings"), JSON::Write(settings));
    }
}

// Covers a failure below the JSON level: the stored text was valid, but its sealed form can no
// longer be opened. The result matches that of a bad text, with one error, a record at its
// defaults and a rewrite.
TEST(Prefs, AValueThatFailsToDecryptIsLoggedAndRewritten) {
    TempFolder folder;
    DataTest::Store(folder.path(), "Tutorial", R"({"IsTutorEnded":true})");
    // Damages whatever the folder holds at this moment, so it has to come after the Store call and
    // before the launch that reads the value.
    DataTest::DamageEveryValue(folder.path());
    ASSERT_EQ(Stored(folder.path(), "Tutorial"), "<damaged>");

    PrefsLaunch app(folder.path());
    app.prefs().Load();
    const auto errors = app.log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Tutorial Load(): ", 0), 0u) << errors[0];
    // The stored true could not be recovered, so the flag is back at false, and that is also what
    // the rewrite below contains.
    EXPECT_FALSE(app.prefs().Tutorial().IsTutorEnded);
    EXPECT_EQ(Stored(folder.path(), "Tutorial"), JSON::Write(app.prefs().Tutorial()));
    // The other records had nothing stored and stay unwritten.
    EXPECT_EQ(Stored(folder.path(), "Settings"), "<missing>");
}

// Runs two spoiled launches in one folder, because the second must add its own kept value without
// replacing the first. After launch 1 one value is kept, after launch 2 there are two, in the
// order they were spoiled.
TEST(Prefs, AnUnreadableRecordIsKeptAsideBeforeTheRewriteAndKeptOnesStay) {
    const char* const painted =
        R"({"ByName":{"FairyPose1":{"ObjectsColors":[{"ByProperty":{"_Color":[1.0,0.0,0.0,)"
        R"(1.0]}}],"IsPaintingParts":[true]}}})";
    const struct {
        const char* what;
        std::function<void(const std::string& folder)> spoil;
    } cases[] = {
        {"a flipped byte",
         [&](const std::string& folder) {
             // The text itself is a complete, valid record, so the load can fail only because of
             // the damage done to the sealed value.
             DataTest::Store(folder, "Characters", painted);
             DataTest::DamageEveryValue(folder);
         }},
        {"a text that is not the record",
         [](const std::string& folder) {
             // Here the sealed value stays intact and the text is at fault: it ends inside an
             // array, at a place where a character's entry should be an object.
             DataTest::Store(folder, "Characters", R"({"ByName":{"FairyPose1":[1,)");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        std::vector<Engine::Bytes> spoiled;  // the sealed value each launch finds
        for (int launch = 1; launch <= 2; ++launch) {
            SCOPED_TRACE("launch " + std::to_string(launch));
            // On the second launch this replaces the record that the first launch rewrote, so
            // there is again exactly one sealed value to find.
            c.spoil(folder.path());
            // The sealed bytes must be copied before the launch, since Load replaces them and
            // nothing would be left to compare the kept value with.
            const auto sealed = DataTest::SealedValues(folder.path());
            ASSERT_EQ(sealed.size(), 1u);
            spoiled.push_back(sealed[0]);

            PrefsLaunch app(folder.path());
            app.prefs().Load();
            const auto errors = app.log.Texts(LogLevel::Error);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].rfind("Characters Load(): ", 0), 0u) << errors[0];
            // The rewrite still happens, but only after the old value is safe.
            EXPECT_EQ(Stored(folder.path(), "Characters"), JSON::Write(app.prefs().Characters()));
            const auto kept = DataTest::KeptValues(folder.path());
            ASSERT_EQ(kept.size(), spoiled.size());
            for (size_t i = 0; i < kept.size(); ++i) {
                // Compares the sealed bytes and not a decoded text, as a damaged value has no
                // readable text. The kept copy must be the stored value unchanged.
                EXPECT_EQ(kept[i].sealed, spoiled[i]) << "kept value " << i;
                EXPECT_FALSE(kept[i].at.empty());
            }
            // The single warning has to tell a reader which record was affected and where the old
            // value went, so it must name the record, the word "damaged" in quotes and the
            // database file.
            const auto warnings = app.log.Texts(LogLevel::Warning);
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("Characters"), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find("\"damaged\""), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find(folder.path() + "/secure.sqlite"), std::string::npos)
                << warnings[0];
        }
    }
}

// A missing default settings asset is logged but does not stop the load. The record starts from
// zeros and false, and the stored Volume of 20 is still laid over it.
TEST(Prefs, WithoutDefaultSettingsTheSettingsStartAtZero) {
    TempFolder folder;
    DataTest::Store(folder.path(), "Settings", R"({"Volume":20})");
    Launch app(folder.path(), {folder.path()});  // no assets at all
    PresetsData::Instance()->Load();
    // Drops anything logged while the presets were loading, so the exact comparison below sees
    // only what PrefsData logs.
    app.log.Clear();
    PrefsData::Instance()->Load();
    EXPECT_EQ(app.log.Texts(LogLevel::Error),
              std::vector<std::string>{"defaultSettings NULLLLLLLL"});
    EXPECT_EQ(JSON::Write(PrefsData::Instance()->Settings()),
              R"({"Sensitivity":0,"Volume":20,"MusicVolume":0,"IsNotification":false})");
}

// Set must record one entry per renderer, take only the properties listed in ColorProperties, and
// replace what an earlier call stored.
TEST(Prefs, SetStoresEachPartsColourPropertiesAndFlags) {
    TempFolder folder;
    PrefsLaunch app(folder.path());
    Engine::Material twoLayers, allLayers;
    // The colours are set with _Color2 first, while the expected text lists _Color first, so the
    // stored order does not depend on the order of these calls.
    twoLayers.SetColor("_Color2", Color(0, 0.5f, 0, 1));
    twoLayers.SetColor("_Color", Color(1, 0, 0, 1));
    for (const char* property : CharacterPrefsData::ColorProperties)
        allLayers.SetColor(property, Color(0, 0, 1, 1));
    // Neither this float nor the rim colour belongs to the stored properties. The name check below
    // would show a sixth entry if either slipped through.
    allLayers.SetFloat("_Outline", 0.01f);
    allLayers.SetColor("_RimColor", Color(1, 1, 1, 1));
    auto part = [&](Engine::Material* material) {
        auto* renderer = Engine::GameObject::Create("Part")->AddComponent<Engine::MeshRenderer>();
        renderer->sharedMaterial = material;
        return static_cast<Engine::Renderer*>(renderer);
    };
    Engine::Renderer* hair = part(&twoLayers);
    Engine::Renderer* skirt = part(&allLayers);

    CharacterPrefsData entry;
    // Gives the next call something to replace: if Set appended, there would be four entries and
    // not three.
    entry.Set({skirt}, {false, false, false});
    // The null renderer still gets an entry, an empty one, so that index 2 means the same part in
    // the colours and in the flags.
    entry.Set({hair, skirt, nullptr}, {true, false, true});
    ASSERT_EQ(entry.ObjectsColors.size(), 3u);
    EXPECT_EQ(JSON::Write(entry.ObjectsColors[0]),
              R"({"ByProperty":{"_Color":[1.0,0.0,0.0,1.0],"_Color2":[0.0,0.5,0.0,1.0]}})");
    std::vector<std::string> names;
    for (const auto& [name, colour] : entry.ObjectsColors[1].ByProperty)
        names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"_Color", "_Color1", "_Color2", "_Color3", "_Color4"}));
    EXPECT_TRUE(entry.ObjectsColors[2].ByProperty.empty());
    EXPECT_EQ(entry.IsPaintingParts, (std::vector<bool>{true, false, true}));
    // The renderer's own material was read; the shared one is untouched by painting later.
    hair->material()->SetColor("_Color", Color(0, 0, 0, 1));
    EXPECT_EQ(twoLayers.GetColor("_Color"), Color(1, 0, 0, 1));
}

// A round trip through the store over two launches. Both presets use the same model and differ
// only in pose, so the test also shows that the poses keep separate colours.
TEST(Prefs, CharactersAreStoredUnderTheirKeysAndReadBackInALaterRun) {
    TempFolder folder;
    Engine::Prefab fairy;
    fairy.SetDocument({{"name", "Fairy"}, {"children", nlohmann::json::array()}});
    auto preset = [&](PoseType pose) {
        auto made = std::make_unique<ModelPreset>();
        // The preset refers to the local prefab, which is declared first and therefore outlives
        // the presets made here.
        made->CharacterModel = &fairy;
        made->Pose = pose;
        return made;
    };
    auto standing = preset(PoseType::Pose1), dancing = preset(PoseType::Pose2);
    ASSERT_NE(standing->StoredColorsKey(), dancing->StoredColorsKey());

    CharacterPrefsData red, green, blue;
    red.ObjectsColors.push_back({{{"_Color", Color(1, 0, 0, 1)}}});
    red.IsPaintingParts = {true};
    green.ObjectsColors.push_back({{{"_Color", Color(0, 1, 0, 1)}}});
    green.IsPaintingParts = {false};
    blue.ObjectsColors.push_back({{{"_Color3", Color(0, 0, 1, 0.5f)}}});
    blue.IsPaintingParts = {true};
    {
        // This launch lives in its own block so that it is gone before the later one starts. What
        // the later launch sees must then come from the store and not from memory.
        PrefsLaunch app(folder.path());
        app.prefs().Load();
        auto& byName = app.prefs().Characters().ByName;
        byName[standing->StoredColorsKey()] = red;
        byName[dancing->StoredColorsKey()] = green;
        app.prefs().Characters().Save();
        // Replaces the whole entry: the red _Color must not survive beside the blue _Color3 in the
        // stored text.
        byName[standing->StoredColorsKey()] = blue;  // saved again under the same key
        app.prefs().Characters().Save();
    }
    EXPECT_EQ(Stored(folder.path(), "Characters"),
              R"({"ByName":{"FairyPose1":{"ObjectsColors":[{"ByProperty":{"_Color3":[0.0,0.0,1.0,)"
              R"(0.5]}}],"IsPaintingParts":[true]},"FairyPose2":{"ObjectsColors":[{"ByProperty":)"
              R"({"_Color":[0.0,1.0,0.0,1.0]}}],"IsPaintingParts":[false]}}})");

    PrefsLaunch later(folder.path());
    later.prefs().Load();
    const auto& byName = later.prefs().Characters().ByName;
    ASSERT_EQ(byName.size(), 2u);
    EXPECT_EQ(byName.at("FairyPose1"), blue);
    EXPECT_EQ(byName.at("FairyPose2"), green);
    EXPECT_EQ(later.log.Count(LogLevel::Error), 0);
}

// Poses 1, 2, 3 and 5 add "Pose" and the number, while 0 and 12 add the bare number. A model
// without a name, or no model at all, contributes nothing, so only the pose part is left. Stored
// colours are found by these keys, so changing the format would orphan saved entries.
TEST(Prefs, TheStoredColoursKeyIsTheModelNameThenThePose) {
    Engine::Prefab girl, nameless;
    girl.SetDocument({{"name", "Girl"}});
    nameless.SetDocument({{"children", nlohmann::json::array()}});
    const struct {
        Engine::Prefab* model;
        int pose;
        const char* key;
    } cases[] = {
        {&girl, 2, "GirlPose2"}, {&girl, 5, "GirlPose5"}, {&girl, 0, "Girl0"},
        {&girl, 12, "Girl12"},   {&nameless, 1, "Pose1"}, {nullptr, 3, "Pose3"},
    };
    for (const auto& c : cases) {
        ModelPreset preset;
        preset.CharacterModel = c.model;
        preset.Pose = static_cast<PoseType>(c.pose);
        EXPECT_EQ(preset.StoredColorsKey(), c.key);
    }
}
