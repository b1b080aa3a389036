/*
 * Checks that the runtime's state snapshot gains a "language" entry once Localization exists, and
 * that the entry changes with each switch.
 */
#include <gtest/gtest.h>

#include "LocalizationTestSupport.h"
#include "localization/LanguageState.h"
#include "platform/core/StateProviders.h"

using Engine::StateProviders;
using LocalizationTests::TableLaunch;
using LocalizationTests::TwoLanguageTable;
using Project::Core::Localization::Localization;

TEST(LanguageStateTest, TheLocaleCodeOnceALanguageIsChosenAndAfterEachSwitch) {
    // A ru-RU device makes "ru" the first language, so the switch below has to move to "en".
    TableLaunch launch(TwoLanguageTable, "ru-RU");
    Engine::Runtime& runtime = launch.harness.runtime();
    Project::Core::Localization::AddLanguageState(runtime);
    // Asking does not start the localization.
    EXPECT_FALSE(StateProviders::Of(runtime).Snapshot(0).contains("language"));
    // Must come before launch.localization(), which goes through Instance() and brings the
    // singleton to life.
    EXPECT_FALSE(Localization::IsAlive());

    Localization& localization = launch.localization();
    EXPECT_EQ(StateProviders::Of(runtime).Snapshot(1)["language"], "ru");
    localization.ChangeLanguage(false);
    EXPECT_EQ(StateProviders::Of(runtime).Snapshot(2)["language"], "en");
}
