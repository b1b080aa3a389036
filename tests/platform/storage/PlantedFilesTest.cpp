// Things planted in the data folder where the stores keep their files: links out of the folder,
// hard links, folders and FIFOs. The stores must neither write nor change anything outside the
// folder, nor hang; the planted entry is moved aside and the store starts afresh.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "StorageTestSupport.h"
#include "platform/core/Debug.h"
#include "platform/storage/ObscuredStore.h"
#include "platform/storage/PrefsStore.h"

using namespace Engine;
using StorageTest::TempFolder;
namespace fs = std::filesystem;

namespace {

struct Outside {
    TempFolder folder;
    std::string file = folder / "target";
};

mode_t ModeBits(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

// What can be planted under a store's file name; `outside` is a file beside the data folder.
struct Plant {
    const char* what;
    fs::file_type type;  // of the planted entry itself
    std::function<void(const std::string& at, const std::string& outside)> make;
};

const Plant kPlants[] = {
    {"a link to a file outside", fs::file_type::symlink,
     [](const std::string& at, const std::string& outside) { fs::create_symlink(outside, at); }},
    {"a link to nothing yet", fs::file_type::symlink,
     [](const std::string& at, const std::string& outside) {
         fs::remove(outside);
         fs::create_symlink(outside, at);
     }},
    {"a hard link to a file outside", fs::file_type::regular,
     [](const std::string& at, const std::string& outside) { fs::create_hard_link(outside, at); }},
    {"a folder", fs::file_type::directory,
     [](const std::string& at, const std::string&) {
         fs::create_directory(at);
         chmod(at.c_str(), 0755);
     }},
    {"a FIFO", fs::file_type::fifo,
     [](const std::string& at, const std::string&) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); }},
};

// The entry a planted one was moved to: the one whose name marks it as set aside and whose type
// is the planted one's; empty when there is none.
std::string MovedAside(const std::string& folder, fs::file_type type) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos && entry.symlink_status().type() == type)
            return entry.path().string();
    }
    return "";
}

bool AnyLineNames(const LogCapture& log, const std::string& text) {
    for (const auto& line : log.lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

// The outside file as planted: its bytes and mode, or its absence, are what must stay.
struct OutsideState {
    explicit OutsideState(const std::string& file)
        : exists(fs::exists(fs::symlink_status(file))),
          bytes(exists ? StorageTest::ReadRaw(file) : ""),
          mode(ModeBits(file)) {}
    bool operator==(const OutsideState&) const = default;
    bool exists;
    std::string bytes;
    mode_t mode;
};

void PrintTo(const OutsideState& s, std::ostream* os) {
    *os << (s.exists ? "" : "absent ") << s.bytes.size() << " bytes, mode 0" << std::oct
        << (s.mode & 07777);
}

}  // namespace

TEST(PlantedFiles, AKeyFileThatIsNotAPlainFileIsMovedAsideAndNothingOutsideChanges) {
    for (const Plant& plant : kPlants) {
        for (bool withValues : {false, true}) {
            SCOPED_TRACE(std::string(plant.what) +
                         (withValues ? ", values stored" : ", first run"));
            TempFolder data;
            Outside outside;
            // A key that would load, readable by everyone: the store would narrow its mode.
            std::string key(32, 'k');
            if (withValues) {
                ObscuredStore first(data.path());
                first.SetString("Settings", "old");
                ASSERT_TRUE(first.Save());
                key = StorageTest::ReadRaw(data / "secure.key");
                fs::remove(data / "secure.key");
            }
            StorageTest::WriteRaw(outside.file, key);
            chmod(outside.file.c_str(), 0644);
            plant.make(data / "secure.key", outside.file);
            const OutsideState before(outside.file);

            LogCapture log;
            {
                ObscuredStore store(data.path());
                // The old values are under a key the store will not use: they are unreadable.
                if (withValues) {
                    EXPECT_NE(store.GetString("Settings", "none"), "old");
                }
                store.SetString("Settings", "new");
                EXPECT_TRUE(store.Save());
            }
            EXPECT_EQ(OutsideState(outside.file), before);
            EXPECT_TRUE(AnyLineNames(log, data / "secure.key"));
            EXPECT_NE(MovedAside(data.path(), plant.type), "") << "the planted key is kept aside";
            const mode_t mode = ModeBits(data / "secure.key");
            EXPECT_TRUE(S_ISREG(mode));
            EXPECT_EQ(mode & 0777, 0600u);
            EXPECT_EQ(ObscuredStore(data.path()).GetString("Settings"), "new");
        }
    }
}

TEST(PlantedFiles, AStoreFileThatIsNotAPlainFileIsMovedAsideAndNothingOutsideIsWritten) {
    struct Store {
        const char* file;
        std::function<bool(const std::string& folder)> save;
        std::function<std::string(const std::string& folder)> read;
    };
    const Store stores[] = {
        {"secure.sqlite",
         [](const std::string& folder) {
             ObscuredStore store(folder);
             store.SetString("Settings", "kept");
             return store.Save();
         },
         [](const std::string& folder) { return ObscuredStore(folder).GetString("Settings"); }},
        {"prefs.sqlite",
         [](const std::string& folder) {
             PrefsStore store(folder);
             store.SetString("selectedLanguage", "kept");
             return store.Save();
         },
         [](const std::string& folder) {
             return PrefsStore(folder).GetString("selectedLanguage");
         }},
    };
    for (const Store& store : stores) {
        for (const char* suffix : {"", "-journal"}) {
            for (const Plant& plant : kPlants) {
                const std::string file = std::string(store.file) + suffix;
                SCOPED_TRACE(file + " as " + plant.what);
                TempFolder data;
                Outside outside;
                StorageTest::WriteRaw(outside.file, "");
                plant.make(data / file, outside.file);
                const OutsideState before(outside.file);

                LogCapture log;
                EXPECT_TRUE(store.save(data.path()));
                EXPECT_EQ(OutsideState(outside.file), before);
                std::string aside = MovedAside(data.path(), plant.type);
                EXPECT_NE(aside, "") << "the planted entry is kept aside";
                EXPECT_TRUE(AnyLineNames(log, aside)) << "the log says where it went";
                EXPECT_TRUE(S_ISREG(ModeBits(data / store.file)));
                EXPECT_EQ(store.read(data.path()), "kept");
            }
        }
    }
}
