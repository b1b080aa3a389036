// Photos are the child's: their folders and files can be read by their owner alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "PhotoTestSupport.h"
#include "photos/ScreenshotsController.h"
#include "platform/render/Camera.h"
#include "platform/testing/Harness.h"

using Project::App::ScreenshotsController;
namespace fs = std::filesystem;

namespace {

// "0700" and the like.
std::string Mode(const fs::path& path) {
    // The mask keeps at most four octal digits, so the text and its terminator fit in 8
    // characters. symlink_status reports on the entry itself, so a link would not pass with the
    // mode of its target.
    char text[8];
    std::snprintf(text, sizeof text, "%04o",
                  unsigned(fs::symlink_status(path).permissions() & fs::perms::all));
    return text;
}

}  // namespace

TEST(PhotoPrivacy, TheStoreMakesItsFoldersAndFilesPrivate) {
    Engine::Testing::HarnessOptions options;
    options.graphics = true;
    options.width = 32;
    options.height = 24;
    Engine::Testing::Harness h(options);
    h.NewScene();
    ScreenshotsController* store = ScreenshotsController::Instance();
    store->SetClock(PhotoTest::SteppingClock());
    // The test makes no folders itself, so the ones checked next are made by the store, with the
    // modes it chose.
    store->Load();
    EXPECT_EQ(Mode(store->PathToScreenshots()), "0700");
    EXPECT_EQ(Mode(store->PathToPreviews()), "0700");

    std::string path;
    store->TakeScreenshot(
        {h.Create("Camera")->AddComponent<Engine::Camera>()},
        [&](const std::string& full, std::unique_ptr<Engine::Texture2D>) { path = full; });
    h.Steps(2);
    // An empty path means the callback has not run, and there would be no file whose mode could be
    // checked.
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(Mode(path), "0600");
    // Files get 0600 where folders get 0700, because a folder needs the execute bit to be entered.
    EXPECT_EQ(Mode(store->PathToPreviews() + fs::path(path).filename().string()), "0600");
}
