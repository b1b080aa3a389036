/*
 * Checks that state snapshots of the runtime report the volumes and tutorial flags held by the
 * preference records, and report neither before those records have been created.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/PrefsData.h"
#include "data/PresetsData.h"
#include "data/SettingsState.h"
#include "platform/core/StateProviders.h"

using DataTest::Launch;
using DataTest::TempFolder;
using Engine::StateProviders;
using Project::Core::PrefsData;
using Project::Core::PresetsData;

TEST(SettingsStateTest, VolumesAndTutorialFlagsAreTheStoredRecordsOnceTheyExist) {
    TempFolder folder;
    DataTest::Store(folder.path(), "Settings", R"({"Volume":20,"MusicVolume":70})");
    DataTest::Store(folder.path(), "Tutorial", R"({"IsTutorEnded":true,"IsSwipeEnded":true})");
    Launch app(folder.path(), {folder.path()});
    Project::Core::AddSettingsState(app.runtime);

    // Asking does not make the records: before the app has them, there is nothing to show.
    EXPECT_EQ(StateProviders::Of(app.runtime).Snapshot(0).dump(), R"({"frame":0})");
    EXPECT_FALSE(PrefsData::IsAlive());

    PresetsData::Instance()->Load();
    PrefsData::Instance()->Load();
    const auto state = StateProviders::Of(app.runtime).Snapshot(1);
    // "music" comes from MusicVolume and "sound" from Volume, so the stored 70 and 20 must not be
    // swapped.
    EXPECT_EQ(state["volumes"].dump(), R"({"music":70,"sound":20})");
    EXPECT_EQ(state["tutorial"].dump(),
              R"({"IsTutorEnded":true,"IsColor1Select":false,"IsColor2Select":false,)"
              R"("IsSwipeEnded":true,"IsChangeBackEnded":false})");

    // Changed in memory only, with no Save, so the next snapshot must read the live record and not
    // a copy taken at load time or the stored text.
    PrefsData::Instance()->Settings().Volume = 35;
    EXPECT_EQ(StateProviders::Of(app.runtime).Snapshot(2)["volumes"]["sound"], 35);
}
