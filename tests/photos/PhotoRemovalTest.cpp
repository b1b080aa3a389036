// A photo whose files cannot be deleted. Tests run as root, so permissions cannot stop a
// deletion; a non-empty folder put where the file was does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "PhotoTestSupport.h"
#include "photos/ScreenshotsController.h"
#include "platform/testing/Harness.h"

using Project::App::ScreenshotsController;
namespace fs = std::filesystem;

namespace {

const std::string Name = "Screenshot 01-01-2025-10-00-00-000.jpg";

struct Store {
    Engine::Testing::Harness h;
    ScreenshotsController* store = nullptr;
    std::string preview, full;

    Store() {
        h.NewScene();
        store = ScreenshotsController::Instance();
        fs::create_directories(store->PathToScreenshots());
        fs::create_directories(store->PathToPreviews());
        preview = store->PathToPreviews() + Name;
        full = store->PathToScreenshots() + Name;
        PhotoTest::WriteJpeg(preview, 4, 6);
        PhotoTest::WriteJpeg(full, 16, 24);
        store->Load();
        h.StepUntil([&] { return store->LoadingProgress() == 1; }, 30);
        bool loaded = false;
        store->GetFullScreenByPreviewPath(preview, [&](Engine::Texture2D*) { loaded = true; });
        h.StepUntil([&] { return loaded; }, 5);
    }
    // The file at `path` becomes a folder that cannot be removed as a file.
    static void MakeUndeletable(const std::string& path) {
        fs::remove(path);
        fs::create_directories(path);
        std::ofstream(path + "/keep") << "x";
    }
};

}  // namespace

TEST(PhotoRemoval, APreviewThatCannotBeDeletedKeepsThePhotoWhole) {
    Store s;
    ASSERT_EQ(s.store->CachedFullScreenPaths().size(), 1u);
    Store::MakeUndeletable(s.preview);

    EXPECT_FALSE(s.store->RemoveScreenshot(s.preview));
    EXPECT_FALSE(s.h.log().Contains("Removed screenshot at "));
    EXPECT_TRUE(s.h.log().Contains("Cannot remove screenshot at " + s.preview + ": "));
    EXPECT_EQ(s.h.log().Count(Engine::LogLevel::Error), 1);
    // Still on disk, so still held: the store shows what the next launch will find.
    EXPECT_NE(s.store->FindPreview(s.preview), nullptr);
    EXPECT_TRUE(fs::exists(s.full));
    EXPECT_EQ(s.store->CachedFullScreenPaths(), std::vector<std::string>{s.full});
}

// The preview goes first: once it is gone the photo is gone, at this launch and the next. The
// full-size file left behind is reported.
TEST(PhotoRemoval, AFullSizeFileThatCannotBeDeletedIsReportedButThePhotoIsGone) {
    Store s;
    Store::MakeUndeletable(s.full);

    EXPECT_TRUE(s.store->RemoveScreenshot(s.full));
    EXPECT_FALSE(fs::exists(s.preview));
    EXPECT_EQ(s.store->FindPreview(s.preview), nullptr);
    EXPECT_TRUE(s.store->CachedFullScreenPaths().empty());
    EXPECT_TRUE(s.h.log().Contains("Cannot remove " + s.full + ": "));
    EXPECT_TRUE(s.h.log().Contains("Removed screenshot at " + s.full));
}

TEST(PhotoRemoval, OnlyAHeldPhotoIsRemoved) {
    Store s;
    EXPECT_TRUE(s.store->RemoveScreenshot(s.preview));
    EXPECT_FALSE(s.store->RemoveScreenshot(s.preview));
    EXPECT_FALSE(s.store->RemoveScreenshot(s.preview + "/../x.jpg"));
    EXPECT_EQ(s.h.log().Count(Engine::LogLevel::Error), 0);
}
