// Photo names are times to the millisecond; a name already on disk is never written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "PhotoTestSupport.h"
#include "photos/PhotoTime.h"
#include "photos/ScreenshotsController.h"
#include "platform/render/Camera.h"
#include "platform/testing/Harness.h"

using namespace Project::App;
namespace fs = std::filesystem;

namespace {

// Gives the whole contents as one string, so that two reads of a file can be compared byte for
// byte in a single EXPECT_EQ.
std::string Bytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    ReadFileWhole(path, &bytes, &error);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// Every capture in one millisecond; the next two names are already taken, one in each folder.
TEST(PhotoNames, CapturesInTheSameMillisecondTakeTheNextFreeName) {
    Engine::Testing::HarnessOptions options;
    options.graphics = true;
    options.width = 32;
    options.height = 24;
    Engine::Testing::Harness h(options);
    h.NewScene();
    ScreenshotsController* store = ScreenshotsController::Instance();
    // The clock stands still, so both captures ask for millisecond 042 and only names already
    // taken can move one of them on.
    store->SetClock([] { return PhotoTime{2024, 12, 17, 15, 8, 5, 42}; });
    // The stem ends with the first of the three millisecond digits, so adding "42" to "45" spells
    // 042 to 045.
    const std::string stem = "Screenshot 17-12-2024-15-08-05-0";
    fs::create_directories(store->PathToScreenshots());
    fs::create_directories(store->PathToPreviews());
    // 043 is taken only among the full-size files and 044 only among the previews, so a name
    // counts as free only when neither folder holds it.
    const std::string orphan = store->PathToScreenshots() + stem + "43.jpg";
    const std::string previewOnly = store->PathToPreviews() + stem + "44.jpg";
    PhotoTest::WriteJpeg(orphan, 8, 8, Engine::Color::blue());
    PhotoTest::WriteJpeg(previewOnly, 8, 8, Engine::Color::blue());
    const std::string orphanBytes = Bytes(orphan), previewOnlyBytes = Bytes(previewOnly);
    store->Load();
    ASSERT_TRUE(h.StepUntil([&] { return store->LoadingProgress() == 1; }, 10));

    auto* camera = h.Create("Camera")->AddComponent<Engine::Camera>();
    std::vector<std::string> paths;
    for (const Engine::Color color : {Engine::Color::red(), Engine::Color::green()}) {
        camera->backgroundColor = color;
        // The first capture takes 042. The second finds 042 used by the first, 043 and 044 used on
        // disk, and so lands on 045.
        store->TakeScreenshot({camera},
                              [&](const std::string& path, std::unique_ptr<Engine::Texture2D>) {
                                  paths.push_back(path);
                              });
        h.Steps(2);
    }
    ASSERT_EQ(paths, (std::vector<std::string>{store->PathToScreenshots() + stem + "42.jpg",
                                               store->PathToScreenshots() + stem + "45.jpg"}));
    // Red still in 042 and green in 045 show that the second capture did not replace the first.
    EXPECT_GT(PhotoTest::ReadJpeg(paths[0]).center.r, 0.9f);
    EXPECT_GT(PhotoTest::ReadJpeg(paths[1]).center.g, 0.9f);
    EXPECT_GT(PhotoTest::ReadJpeg(store->PathToPreviews() + stem + "42.jpg").center.r, 0.9f);
    EXPECT_EQ(Bytes(orphan), orphanBytes);
    EXPECT_EQ(Bytes(previewOnly), previewOnlyBytes);
    EXPECT_FALSE(fs::exists(store->PathToPreviews() + stem + "43.jpg"));
    // The three are 044 from disk and the new 042 and 045; 043 has no preview file and so is not
    // among them.
    EXPECT_EQ(store->Previews().size(), 3u);
}

// PhotoTime lists its fields from year to millisecond, while the text starts with the day. A step
// from 999 must carry as far as needed: 23:59:59.999 on 28 February gives the 29th in 2024, a leap
// year, but 1 March in 2023.
TEST(PhotoNames, TheNextMillisecondCarriesIntoTheCalendar) {
    const struct {
        PhotoTime from;
        const char* next;
    } cases[] = {
        {{2024, 12, 17, 15, 8, 5, 42}, "17-12-2024-15-08-05-043"},
        {{2024, 12, 17, 15, 8, 5, 999}, "17-12-2024-15-08-06-000"},
        {{2024, 12, 17, 23, 59, 59, 999}, "18-12-2024-00-00-00-000"},
        {{2024, 12, 31, 23, 59, 59, 999}, "01-01-2025-00-00-00-000"},
        {{2024, 2, 28, 23, 59, 59, 999}, "29-02-2024-00-00-00-000"},
        {{2023, 2, 28, 23, 59, 59, 999}, "01-03-2023-00-00-00-000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPhotoTime(NextMillisecond(c.from)), c.next) << FormatPhotoTime(c.from);
}
