#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "photos/PhotoFiles.h"

using namespace Project::App;
namespace fs = std::filesystem;

namespace {

struct ReadCase {
    const char* what;
    std::function<void(const fs::path& path, const fs::path& outside)> make;
    const char* error;  // part of the error; null: read
};

void Write(const fs::path& path, size_t size) {
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

}  // namespace

// Only a plain file, opened without following a link and without waiting, is read; anything
// else is an error that names the path, never an exception or a stall.
TEST(PhotoFileReading, ReadsPlainFilesOnlyAndNeverWaits) {
    const fs::path dir = fs::path(::testing::TempDir()) / "photo-file-reading";
    const std::vector<ReadCase> cases = {
        {"a plain file", [](const fs::path& p, const fs::path&) { Write(p, 5); }, nullptr},
        {"an empty file", [](const fs::path& p, const fs::path&) { Write(p, 0); }, nullptr},
        {"a missing file", [](const fs::path&, const fs::path&) {}, "No such file"},
        {"a folder", [](const fs::path& p, const fs::path&) { fs::create_directory(p); },
         "not a regular file"},
        {"a FIFO", [](const fs::path& p, const fs::path&) { mkfifo(p.c_str(), 0600); },
         "not a regular file"},
        {"a link", [](const fs::path& p, const fs::path& o) { fs::create_symlink(o, p); },
         "a link"},
        {"a file larger than allowed", [](const fs::path& p, const fs::path&) { Write(p, 101); },
         "too large"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path path = dir / "photo.jpg", outside = dir / "outside.jpg";
        Write(outside, 3);
        c.make(path, outside);
        std::vector<uint8_t> bytes = {9};
        std::string error;
        const bool read = ReadFileWhole(path.string(), &bytes, &error, 100);
        if (!c.error) {
            EXPECT_TRUE(read) << error;
            EXPECT_EQ(bytes.size(), fs::file_size(path));
        } else {
            EXPECT_FALSE(read);
            EXPECT_NE(error.find(path.string()), std::string::npos) << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    fs::remove_all(dir);
}
