/*
 * Tests the app-wide data service: how its parental gate flag follows from the platform and the
 * remote settings, and how long the service lives. The stored settings and the platform are
 * prepared before the first AppData::Instance(). The flag is then read before and after the first
 * frame, since the settings report only at the end of it.
 */
#include "app/startup/AppData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/device/PlatformFacts.h"
#include "platform/device/RemoteSettings.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Project::App::AppData;

TEST(AppData, TheParentalGateFollowsTheRemoteSettingExceptOnAndroid) {
    struct Case {
        RuntimePlatform platform;
        std::string kept;  // the remote settings held from an earlier run
        bool atStart, afterUpdate;
    };
    // On Linux the flag starts true, and only a stored boolean false turns it off; a missing file
    // or the string "no" leaves it on. On Android it is false from the start, and a stored true
    // does not change that.
    const Case cases[] = {
        {RuntimePlatform::LinuxPlayer, "", true, true},
        {RuntimePlatform::LinuxPlayer, R"({"ParentalControl":false})", true, false},
        {RuntimePlatform::LinuxPlayer, R"({"ParentalControl":true})", true, true},
        {RuntimePlatform::LinuxPlayer, R"({"ParentalControl":"no"})", true, true},
        {RuntimePlatform::Android, "", false, false},
        {RuntimePlatform::Android, R"({"ParentalControl":true})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept + (c.platform == RuntimePlatform::Android ? " android" : " linux"));
        Engine::Testing::Harness h;
        // Empty text stands for no file at all, not for an empty file.
        if (!c.kept.empty())
            std::ofstream(std::filesystem::path(h.dataDir()) / "RemoteSettings.json") << c.kept;
        RemoteSettings::SetAddress("");
        // Must come before AppData exists, because the flag's starting value already depends on
        // the platform.
        PlatformFacts::SimulatePlatform(c.platform);
        h.NewScene();
        AppData* appData = AppData::Instance();
        ASSERT_NE(appData, nullptr);
        EXPECT_EQ(appData->CurModelID, 0);
        EXPECT_EQ(appData->IsParentalControl, c.atStart);
        h.Step();  // the remote settings report at the end of the first frame
        EXPECT_EQ(appData->IsParentalControl, c.afterUpdate);
        // A further report, made by hand, must leave the flag as the first one set it.
        appData->HandleRemoteSettings(true, true, 200);
        EXPECT_EQ(appData->IsParentalControl, c.afterUpdate);
    }
}

TEST(AppData, LivesForTheWholeRunAndStopsListeningWhenDestroyed) {
    Engine::Testing::Harness h;
    RemoteSettings::SetAddress("");
    h.NewScene("Main", 0);
    AppData* appData = AppData::Instance();
    EXPECT_EQ(appData->transform()->parent()->gameObject()->name(), "None");
    EXPECT_EQ(RemoteSettings::Updated().count(), 1u);

    // The level goes from 0 to 3, which would remove an unmarked service; the two steps give the
    // level check time to run.
    h.runtime().SetActiveScene(h.NewScene("Other", 3));
    h.Steps(2);
    ASSERT_TRUE(AppData::IsAlive());
    EXPECT_EQ(AppData::Instance(), appData);

    Object::DestroyImmediate(appData->gameObject());
    EXPECT_EQ(RemoteSettings::Updated().count(), 0u);
    // Nobody is listening any more, so this update must not reach the destroyed object. There is
    // no value to compare: the test only needs the call and the frame to run through.
    RemoteSettings::ForceUpdate();
    h.Step();
}
