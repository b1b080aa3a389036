/*
 * Runs ReadFileWhole over a table of folder set-ups with a limit of 100 bytes, and checks either
 * the size read or the text of the error. Each row builds its entry in a freshly emptied folder,
 * then the file is read by its full path. There is no timeout: a read that waited for a writer on
 * the FIFO would hang the test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "photos/PhotoFiles.h"

using namespace Project::App;
namespace fs = std::filesystem;

namespace {

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before it is read. Size 0 still creates the file.
void Write(const fs::path& path, size_t size) {
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

struct ReadCase {
    const char* what;
    const char* file;  // read, inside the case's folder
    std::function<void(const fs::path& dir)> make;
    const char* error;  // part of the error; null: read
};

}  // namespace

// Only a plain file, opened without following a link and without waiting, is read; anything
// else is an error that names the path, never an exception or a stall.
TEST(PhotoFileReading, ReadsPlainFilesOnlyAndNeverWaits) {
    const fs::path root = fs::path(::testing::TempDir()) / "photo-file-reading";
    // The limit is inclusive: 100 bytes are read and 101 are refused. An empty file is a success
    // with no bytes.
    const std::vector<ReadCase> cases = {
        {"a plain file", "a.jpg", [](const fs::path& d) { Write(d / "a.jpg", 5); }, nullptr},
        {"an empty file", "a.jpg", [](const fs::path& d) { Write(d / "a.jpg", 0); }, nullptr},
        {"a file at the limit", "a.jpg", [](const fs::path& d) { Write(d / "a.jpg", 100); },
         nullptr},
        {"a missing file", "a.jpg", [](const fs::path&) {}, "No such file"},
        {"a folder", "a.jpg", [](const fs::path& d) { fs::create_directory(d / "a.jpg"); },
         "not a regular file"},
        {"a FIFO", "a.jpg", [](const fs::path& d) { mkfifo((d / "a.jpg").c_str(), 0600); },
         "not a regular file"},
        {"a link", "a.jpg",
         [](const fs::path& d) {
             // The link leads to a readable file of 3 bytes, so the link alone can be the reason
             // for refusal.
             Write(d / "outside.jpg", 3);
             fs::create_symlink(d / "outside.jpg", d / "a.jpg");
         },
         "a link"},
        {"a file in a folder that is a link", "linked/a.jpg",
         [](const fs::path& d) {
             fs::create_directory(d / "real");
             // The file itself is plain and only its parent is a link, so a check of the last path
             // element alone would let it through.
             Write(d / "real" / "a.jpg", 3);
             fs::create_directory_symlink("real", d / "linked");
         },
         "its folder is a link"},
        {"a file larger than allowed", "a.jpg", [](const fs::path& d) { Write(d / "a.jpg", 101); },
         "too large"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row uses the name a.jpg or a folder beside it, so leftovers from the row before,
        // or from a broken run, would get in the way.
        fs::remove_all(root);
        fs::create_directories(root);
        c.make(root);
        const std::string path = (root / c.file).string();
        // Holds one stray byte beforehand, so a read that appended would show: the empty file
        // would give 1 instead of 0.
        std::vector<uint8_t> bytes = {9};
        std::string error;
        const bool read = ReadFileWhole(path, &bytes, &error, 100);
        if (!c.error) {
            EXPECT_TRUE(read) << error;
            EXPECT_EQ(bytes.size(), fs::file_size(path));
        } else {
            EXPECT_FALSE(read);
            EXPECT_NE(error.find(path), std::string::npos) << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    fs::remove_all(root);
}
