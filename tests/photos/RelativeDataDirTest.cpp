// A data folder given relative to the working folder holds photos like any other: the store's
// paths pass its own path check, so they can be opened, shared and removed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "PhotoTestSupport.h"
#include "photos/ScreenshotsController.h"
#include "platform/core/Runtime.h"
#include "platform/device/CommandLine.h"
#include "platform/testing/Harness.h"

using Project::App::ScreenshotsController;
namespace fs = std::filesystem;

namespace {

// Runs the test from `folder` and goes back afterwards.
struct WorkingFolder {
    // The old folder is read in the initialiser list, before the body changes it. The working
    // folder belongs to the whole process, so without the destructor later tests would resolve
    // relative paths from here.
    explicit WorkingFolder(const fs::path& folder) : previous(fs::current_path()) {
        fs::current_path(folder);
    }
    ~WorkingFolder() { fs::current_path(previous); }
    fs::path previous;
};

}  // namespace

TEST(RelativeDataDir, ItsPhotosCanBeOpenedSharedAndRemoved) {
    Engine::Testing::Harness h;  // the log and a folder to work in
    // Declared after the harness, so it is destroyed first and the old folder is back before the
    // harness goes.
    WorkingFolder cwd(h.dataDir());
    fs::create_directories("elsewhere");
    // Relative to the working folder this collapses to launch/data, and the parsed option is
    // expected to be that folder's absolute path.
    char arg0[] = "brushling", flag[] = "--data-dir", value[] = "elsewhere/../launch/./data";
    char* argv[] = {arg0, flag, value};
    Engine::LaunchOptions options;
    std::string error;
    ASSERT_TRUE(Engine::ParseCommandLine(3, argv, &options, &error)) << error;
    EXPECT_EQ(options.dataDir, (fs::canonical(h.dataDir()) / "launch/data").string());

    Engine::Runtime runtime({{}, options.dataDir});
    runtime.SetActiveScene(runtime.CreateScene("Launch", "", 0));
    const auto shares = std::make_shared<PhotoTest::RecordedShares>();
    PhotoTest::RecordShares(runtime, shares, h.dataDir() + "/Pictures");
    ScreenshotsController* store = ScreenshotsController::Instance();
    const std::string name = "Screenshot 01-01-2025-10-00-00-000.jpg";
    fs::create_directories(store->PathToPreviews());
    fs::create_directories(store->PathToScreenshots());
    PhotoTest::WriteJpeg(store->PathToPreviews() + name, 4, 6);
    PhotoTest::WriteJpeg(store->PathToScreenshots() + name, 16, 24);
    store->Load();
    // Loading is spread over frames. The limit of ten turns a stuck load into a failed assertion
    // below.
    for (int i = 0; i < 10 && store->LoadingProgress() < 1; ++i)
        runtime.Frame(1.0 / 60.0);
    ASSERT_EQ(store->Previews().size(), 1u);
    // The store's own spelling of the path is handed back to it in each call below.
    const std::string path = store->Previews()[0].first;

    Engine::Texture2D* full = nullptr;
    store->GetFullScreenByPreviewPath(path, [&](Engine::Texture2D* t) { full = t; });
    for (int i = 0; i < 5 && !full; ++i)
        runtime.Frame(1.0 / 60.0);
    ASSERT_NE(full, nullptr);
    // The full-size file is 16 wide and the preview 4, so the width tells which was read.
    EXPECT_EQ(full->width(), 16);
    store->ShareScreenshotWithText("", path);
    EXPECT_EQ(shares->urls.size(), 1u);
    EXPECT_TRUE(store->RemoveScreenshot(path));
    // Relative paths still work here because cwd is in scope.
    EXPECT_FALSE(fs::exists("launch/data/Previews/" + name));
    EXPECT_FALSE(fs::exists("launch/data/Screenshots/" + name));
    EXPECT_FALSE(h.log().Contains("refused"));
}
