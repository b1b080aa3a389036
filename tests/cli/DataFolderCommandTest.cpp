// The data folder the executable makes: private to its owner, and where --data-dir says even
// when that is relative to the working folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/testing/TempFolder.h"

namespace fs = std::filesystem;

namespace {

int RunIn(const fs::path& folder, const std::string& args) {
    const std::string command = "cd '" + folder.string() + "' && " + BRUSHLING_EXE +
                                " --headless --fixed-dt 0.016666 --frames 3 " + args +
                                " >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// "0700" and the like.
std::string Mode(const fs::path& path) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o",
                  unsigned(fs::symlink_status(path).permissions() & fs::perms::all));
    return text;
}

}  // namespace

TEST(DataFolderCommand, ARelativeDataDirIsMadePrivateInTheWorkingFolder) {
    const Engine::Testing::TempFolder folder("brushling-datadir");
    const fs::path root = folder.path();
    fs::create_directories(root / "work");
    for (const std::string& given : {std::string("kid/data"), (root / "absolute/data").string()}) {
        SCOPED_TRACE(given);
        ASSERT_EQ(RunIn(root / "work", "--data-dir " + given), 0);
        const fs::path made =
            fs::path(given).is_absolute() ? fs::path(given) : root / "work" / given;
        ASSERT_TRUE(fs::is_directory(made));
        EXPECT_EQ(Mode(made), "0700");
        EXPECT_EQ(Mode(made.parent_path()), "0700");
        for (const char* photos : {"Screenshots", "Previews"})
            EXPECT_EQ(Mode(made / photos), "0700") << photos;  // made by the photo store at start
    }
}
