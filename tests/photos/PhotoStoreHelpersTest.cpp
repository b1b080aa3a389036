#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "PhotoTestSupport.h"
#include "photos/PhotoFiles.h"
#include "photos/PhotoPaths.h"
#include "photos/PhotoTime.h"
#include "photos/SlotOrderedMap.h"
#include "platform/testing/TempFolder.h"

using namespace Project::App;
namespace fs = std::filesystem;

TEST(PhotoTime, NamesArePaddedDayMonthYearTimeAndMilliseconds) {
    EXPECT_EQ(PhotoFileName({2024, 12, 17, 15, 8, 5, 42}),
              "Screenshot 17-12-2024-15-08-05-042.jpg");
    EXPECT_EQ(FormatPhotoTime({987, 1, 2, 0, 0, 9, 7}), "02-01-0987-00-00-09-007");
}

// Eviction picks the lowest occupied slot; new keys fill the most recently freed slot first.
TEST(SlotOrderedMap, NewEntriesTakeTheMostRecentlyFreedSlot) {
    SlotOrderedMap<std::unique_ptr<int>> map;
    for (int i = 1; i <= 5; ++i)
        map.Insert("p" + std::to_string(i), std::make_unique<int>(i));
    map.Remove(*map.FirstKey());
    map.Insert("p6", std::make_unique<int>(6));
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"p6", "p2", "p3", "p4", "p5"}));
    map.Remove("p4");
    map.Remove("p2");
    map.Insert("p7", std::make_unique<int>(7));  // p2's slot, freed last
    map.Insert("p8", std::make_unique<int>(8));  // then p4's
    map.Insert("p9", std::make_unique<int>(9));  // then a new slot at the end
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"p6", "p7", "p3", "p8", "p5", "p9"}));
    EXPECT_EQ(**map.Find("p8"), 8);
    EXPECT_FALSE(map.Remove("absent").has_value());
    EXPECT_EQ(map.size(), 6u);
}

class PhotoPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = scratch.path();
        fs::create_directories(root / "data/Screenshots");
        fs::create_directories(root / "data/Previews/nested");
        fs::create_directories(root / "other");
        PhotoTest::WriteJpeg((root / "other/x.jpg").string(), 2, 2);
        fs::create_symlink(root / "other/x.jpg", root / "data/Previews/link.jpg");
        fs::create_symlink(root / "other", root / "data/Previews/out");
        folders = {(root / "data/Screenshots/").string(), (root / "data/Previews/").string()};
    }
    std::string At(const std::string& relative) const { return (root / relative).string(); }

    Engine::Testing::TempFolder scratch{"brushling-photo-paths"};
    fs::path root;
    PhotoFolders folders;
};

TEST_F(PhotoPathsTest, AcceptsOnlyEntriesDirectlyInsideEitherFolder) {
    const auto preview = folders.Locate(At("data/Previews/a.jpg"));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->folder, PhotoFolder::Preview);
    EXPECT_EQ(preview->fileName, "a.jpg");
    const auto full = folders.Locate(At("data/Screenshots/a.jpg"));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->folder, PhotoFolder::FullSize);

    const std::vector<std::string> refused = {
        At("data/Previews/../Previews/a.jpg"),  // a ".." segment, even one leading back
        At("data/Previews/../../other/x.jpg"),
        At("other/x.jpg"),                 // another folder
        At("data/Previews/nested/a.jpg"),  // below, not directly inside
        At("data/Previews/link.jpg"),      // a link leading out
        At("data/Previews/out/x.jpg"),     // a linked folder leading out
        At("data/Previews/"),              // the folder itself
        At("data/Previews"),
        "Previews/a.jpg",  // relative
        "",
    };
    for (const std::string& path : refused)
        EXPECT_FALSE(folders.Locate(path)) << path;
}

// A link planted where the temporary would go is passed by, not written through.
TEST(PhotoFiles, ALinkAtTheTemporaryNameIsNotWrittenThrough) {
    const Engine::Testing::TempFolder scratch("brushling-photo-files");
    const fs::path folder = scratch.path();
    const std::string path = (folder / "a.jpg").string();
    // Written through, the temporary would lead to a device that is always full.
    fs::create_symlink("/dev/full", path + ".part");
    std::string error;
    ASSERT_TRUE(WriteFileWhole(path, std::vector<uint8_t>(64 * 1024, 7), &error)) << error;
    std::vector<uint8_t> back;
    ASSERT_TRUE(ReadFileWhole(path, &back, &error)) << error;
    EXPECT_EQ(back, std::vector<uint8_t>(64 * 1024, 7));
    EXPECT_TRUE(fs::is_symlink(path + ".part"));
    EXPECT_EQ(PhotoTest::FileNames(folder.string()),
              (std::vector<std::string>{"a.jpg", "a.jpg.part"}));
}
