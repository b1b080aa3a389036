/*
 * Checks that WriteFileWhole either puts a complete new file at the target or leaves the folder as
 * it was. The tests plant a starting state in a temporary folder, write, and then compare names,
 * contents and modes through the small helpers below. The last test runs the writer in a process
 * that gets killed and works out from the surviving bytes which version they belong to. The file
 * size limit, the SIGXFSZ action and the umask belong to the whole process, so while a test
 * changes them they affect other writes in it as well.
 */
#include "platform/storage/FileWriter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "platform/testing/KilledWriter.h"

using namespace Engine;
using StorageTest::ReadRaw;
using StorageTest::TempFolder;
using StorageTest::WriteRaw;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order; sorting lets two listings be compared as vectors.
    std::sort(names.begin(), names.end());
    return names;
}

// The bytes of a plain file; what stands there otherwise, by its kind.
std::string Content(const std::string& path) {
    // The link itself is examined, not what it points to: following it would make a dangling link
    // look like "(nothing)".
    const fs::file_status status = fs::symlink_status(path);
    if (fs::is_symlink(status)) return "(a link)";
    if (fs::is_directory(status)) return "(a folder)";
    return fs::exists(status) ? ReadRaw(path) : "(nothing)";
}

// Gives 0 when nothing stands at the path, which matches none of the modes expected below.
unsigned Mode(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Files past `bytes` cannot grow while this lives: a write fails as on a full disk.
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Without this the process is killed instead of seeing EFBIG.
        previous = ::signal(SIGXFSZ, SIG_IGN);
    }
    // The limit is lifted while the signal is still ignored, so a low limit never meets the
    // earlier signal action, which by default ends the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, previous);
    }
    rlimit saved{};
    sighandler_t previous;
};

}  // namespace

TEST(FileWriter, AFailedWriteLeavesTheTargetAsItWasAndNoTemporary) {
    struct Case {
        const char* what;
        const char* target;
        // Runs before the folder is listed, so what it plants is part of the state that must
        // survive.
        std::function<void(const TempFolder&)> plant;
        FileWriteOptions options;
        bool diskFills;
    };
    const auto oldFile = [](const TempFolder& f) { WriteRaw(f / "a.bin", "old"); };
    const Case cases[] = {
        {"the disk fills midway", "a.bin", oldFile, {}, true},
        {"a folder stands at the target",
         "a.bin",
         [](const TempFolder& f) { fs::create_directory(f / "a.bin"); },
         {},
         false},
        {"the folder is missing", "missing/a.bin", oldFile, {}, false},
        {"the target exists and must not be replaced", "a.bin", oldFile, {.replace = false}, false},
        {"a dangling link stands at a target not to be replaced",
         "a.bin",
         [](const TempFolder& f) { fs::create_symlink(f / "elsewhere", f / "a.bin"); },
         {.replace = false},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        c.plant(folder);
        const std::vector<std::string> before = Names(folder.path());
        const std::string old = Content(folder / "a.bin");
        const std::string target = folder / c.target;
        std::string error;
        bool written;
        {
            std::optional<FileSizeLimit> limit;
            // With 4096 bytes allowed and 64 KiB to write, the failure comes after some bytes have
            // gone out, so there is a partial temporary to clean up. The limit ends with this
            // block, before the checks print or read anything.
            if (c.diskFills) limit.emplace(4096);
            written = WriteFileWhole(target, std::string(64 * 1024, 'n'), &error, c.options);
        }
        EXPECT_FALSE(written);
        // The message has to name the target as the caller gave it, not the temporary.
        EXPECT_NE(error.find("cannot write " + target + ": "), std::string::npos) << error;
        EXPECT_EQ(Names(folder.path()), before);
        EXPECT_EQ(Content(folder / "a.bin"), old);
        // Matters for the dangling link: writing through it would have created this file.
        EXPECT_FALSE(fs::exists(folder / "elsewhere"));
    }
}

// Whatever is planted at the temporary's name is passed by: neither opened nor removed.
TEST(FileWriter, ALinkAtTheTemporaryNameIsNotWrittenThrough) {
    // An existing file would be overwritten through the link and an absent one created; /dev/full
    // opens but refuses data with "no space", so writing through it would fail the call.
    const char* pointsAt[] = {"outside.bin", "absent.bin", "/dev/full"};
    for (const char* to : pointsAt) {
        SCOPED_TRACE(to);
        TempFolder folder;
        WriteRaw(folder / "outside.bin", "outside");
        WriteRaw(folder / "a.bin", "old");
        const fs::path link = folder / "a.bin.part";
        fs::create_symlink(to[0] == '/' ? std::string(to) : folder / to, link);
        std::string error;
        ASSERT_TRUE(WriteFileWhole(folder / "a.bin", "new", &error)) << error;
        EXPECT_EQ(ReadRaw(folder / "a.bin"), "new");
        EXPECT_EQ(ReadRaw(folder / "outside.bin"), "outside");
        EXPECT_FALSE(fs::exists(folder / "absent.bin"));
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(Names(folder.path()),
                  (std::vector<std::string>{"a.bin", "a.bin.part", "outside.bin"}));
    }
}

TEST(FileWriter, AWriteThatMustNotReplaceTakesOnlyAFreeName) {
    TempFolder folder;
    std::string error;
    const FileWriteOptions keep{.replace = false};
    ASSERT_TRUE(WriteFileWhole(folder / "a.bin", std::vector<uint8_t>{1, 2, 3}, &error, keep))
        << error;
    // The name is taken now, by the write just before, so the same options that succeeded must
    // fail.
    EXPECT_FALSE(WriteFileWhole(folder / "a.bin", "other", &error, keep));
    EXPECT_EQ(ReadRaw(folder / "a.bin"), "\x01\x02\x03");
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"a.bin"});
}

// The mode is the new file's own, less the umask; the replaced file's does not carry over.
TEST(FileWriter, TheNewFileHasTheModeAskedFor) {
    struct Case {
        mode_t asked;
        unsigned expected;
    };
    // Under the umask 022 only the last case loses bits: 0666 without 0022 is 0644.
    const Case cases[] = {{0600, 0600}, {0640, 0640}, {0666, 0644}};
    const mode_t umaskBefore = ::umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        TempFolder folder;
        // The old file gets 0604, a mode no case expects, so one carried over would be noticed.
        // "b.bin" below covers a name with no file before it.
        WriteRaw(folder / "a.bin", "old");
        ::chmod((folder / "a.bin").c_str(), 0604);
        std::string error;
        ASSERT_TRUE(WriteFileWhole(folder / "a.bin", "new", &error, {.mode = c.asked})) << error;
        EXPECT_EQ(Mode(folder / "a.bin"), c.expected);
        ASSERT_TRUE(WriteFileWhole(folder / "b.bin", "new", &error, {.mode = c.asked})) << error;
        EXPECT_EQ(Mode(folder / "b.bin"), c.expected);
    }
    ::umask(umaskBefore);
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(WriteFileWhole(folder / "key", "secret", &error)) << error;
    EXPECT_EQ(Mode(folder / "key"), 0600u);  // owner-only unless told otherwise
}

namespace {

// Version `seq` of the file: its number, then a size and filling that change with it.
std::string Version(std::uint32_t seq) {
    std::string text = std::to_string(seq) + ":";
    // The size includes the number: version 1 has 1000 + 7919 = 8919 bytes filled with 'b',
    // version 2 has 16838 filled with 'c'. A mix of two neighbouring versions therefore has a
    // wrong length or letter.
    text.resize(1000 + (seq * 7919) % 200'000, char('a' + seq % 26));
    return text;
}

}  // namespace

// A writer killed at arbitrary moments leaves the file whole: the last version it reported, or
// the one it was writing. At most a temporary is left beside it.
TEST(FileWriter, AKilledWriterLeavesTheFileWhole) {
    TempFolder folder;
    const std::string target = folder / "state.bin";
    std::mt19937 random(20261224);
    std::array<std::int64_t, 1> acked = {-1};
    std::uint32_t nextSeq = 1;
    for (int run = 0; run < 100; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const int killAfter = std::uniform_int_distribution<int>(1, 6)(random);
        const int spin = std::uniform_int_distribution<int>(0, 4'000'000)(random);
        std::string why;
        ASSERT_TRUE(Testing::KillWriter(
            [&](Testing::SaveReports& reports) {
                for (std::uint32_t seq = nextSeq;; ++seq) {
                    std::string error;
                    // _exit ends the child at once, without running the exit handlers it shares
                    // with the test process.
                    if (!WriteFileWhole(target, Version(seq), &error)) _exit(2);
                    reports.Saved(seq, 0);
                }
            },
            killAfter, spin, acked, &why))
            << why;
        const std::string text = ReadRaw(target);
        // Parsing stops at the ':'; the number is then enough to rebuild the whole expected text.
        const auto seq = std::uint32_t(std::strtoul(text.c_str(), nullptr, 10));
        ASSERT_EQ(text, Version(seq));
        EXPECT_GE(seq, acked[0]);
        // The report follows the write, so with 7 reported the file may hold 7, or 8 if the kill
        // came before 8 was reported.
        EXPECT_LE(seq, acked[0] + 1);
        // Skips the version that may have been in flight: with 7 reported, finding 7 or 8 both
        // give 9, so no number is used for two runs.
        nextSeq = std::max<std::uint32_t>(seq, std::uint32_t(acked[0] + 1)) + 1;
        for (const std::string& name : Names(folder.path())) {
            if (name == "state.bin") continue;
            // Compares the start of the name only, since a temporary may carry more after ".part".
            // Removing it keeps leftovers from piling up over the runs.
            EXPECT_EQ(name.rfind("state.bin.part", 0), 0u) << name;
            fs::remove(folder / name);
        }
    }
}
