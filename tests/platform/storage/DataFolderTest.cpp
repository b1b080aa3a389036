// The data folder holds the child's photos and paintings: only its owner may look inside.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/storage/PersistentData.h"
#include "platform/testing/Harness.h"

namespace fs = std::filesystem;
using Engine::PersistentData::EnsureFolder;

namespace {

// "0700" and the like.
std::string Mode(const fs::path& path) {
    char text[8];
    // A path that does not exist has unknown permissions here, which print as "7777", so a folder
    // that was never made fails the comparison too.
    std::snprintf(text, sizeof text, "%04o",
                  unsigned(fs::status(path).permissions() & fs::perms::all));
    return text;
}

}  // namespace

TEST(DataFolder, FoldersItMakesAreTheOwnersAlone) {
    Engine::Testing::Harness h;
    const fs::path root = h.dataDir();
    // One call has to make three levels, and each is checked: tightening only the last would leave
    // "a" and "a/b" to the umask.
    ASSERT_TRUE(EnsureFolder((root / "a/b/c").string()));
    for (const char* made : {"a", "a/b", "a/b/c"})
        EXPECT_EQ(Mode(root / made), "0700") << made;

    // The data folder of a run, made on first use.
    Engine::Runtime runtime({{}, (root / "run/data").string()});
    EXPECT_EQ(Engine::PersistentData::Path(), (root / "run/data").string());
    EXPECT_EQ(Mode(root / "run/data"), "0700");
    EXPECT_EQ(Mode(root / "run"), "0700");
}

TEST(DataFolder, AFolderThatIsThereIsLeftAsItIs) {
    Engine::Testing::Harness h;
    const fs::path shared = fs::path(h.dataDir()) / "shared";
    fs::create_directories(shared);
    // 0700, 0040 and 0010 add up to 0750, which differs from the 0700 of a new folder, so a reset
    // mode would show.
    fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_TRUE(EnsureFolder(shared.string()));
    EXPECT_EQ(Mode(shared), "0750");
}

TEST(DataFolder, APlainFileInTheWayIsAnError) {
    Engine::Testing::Harness h;
    const fs::path file = fs::path(h.dataDir()) / "file";
    // The temporary stream is closed at the end of the statement, so the file stands there before
    // a folder is asked for beneath it.
    std::ofstream(file) << "x";
    EXPECT_FALSE(EnsureFolder((file / "data").string()));
    EXPECT_TRUE(h.log().Contains("Cannot create the data folder " + (file / "data").string()));
}
