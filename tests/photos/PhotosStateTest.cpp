/*
 * Follows the "photos" value of the state snapshot through the life of the photo store: absent
 * with no store, absent while it loads, then the count. Every check takes a new snapshot, so the
 * order of the steps is what is being tested.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PhotoTestSupport.h"
#include "photos/PhotosState.h"
#include "photos/ScreenshotsController.h"
#include "platform/core/StateProviders.h"
#include "platform/testing/Harness.h"

using Engine::StateProviders;
using Project::App::ScreenshotsController;

TEST(PhotosStateTest, TheCountOfStoredPhotosOnceTheStoreHasReadThem) {
    Engine::Testing::HarnessOptions options;
    options.graphics = true;
    Engine::Testing::Harness h(options);
    h.NewScene();
    Project::App::AddPhotosState(h.runtime());
    // No count can be -1, so this default tells a missing key apart from a count of 0.
    auto photos = [&] { return StateProviders::Of(h.runtime()).Snapshot(0).value("photos", -1); };
    EXPECT_EQ(photos(), -1);  // no store, no key; and asking makes none
    EXPECT_FALSE(ScreenshotsController::IsAlive());

    // Instance makes the store, so it has to come after the check that none is alive.
    ScreenshotsController* store = ScreenshotsController::Instance();
    std::filesystem::create_directories(store->PathToPreviews());
    // Only previews are written, with no full-size files, so the count of 2 rests on the previews
    // alone.
    for (const char* name :
         {"Screenshot 01-01-2025-10-00-00-000.jpg", "Screenshot 02-01-2025-10-00-00-000.jpg"})
        PhotoTest::WriteJpeg(store->PathToPreviews() + name, 4, 6);
    store->Load();
    EXPECT_EQ(photos(), -1);  // still reading: a count now would be short
    ASSERT_TRUE(h.StepUntil([&] { return store->LoadingProgress() == 1; }, 20));
    EXPECT_EQ(photos(), 2);
}
