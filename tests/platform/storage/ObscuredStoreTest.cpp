/*
 * Saves values through one ObscuredStore and reads them through another on the same folder, so
 * that what is checked comes from the disk and not from the first store's memory. Between the two,
 * tests alter the rows of secure.sqlite, replace that file, or break secure.key. What counts is
 * how the outcome is told apart: a value is fine, missing or damaged, and damaged data is set
 * aside before it is replaced. The last tests check that the ObscuredPrefs facade and the Runtime
 * options lead to the same files.
 */
#include "platform/storage/ObscuredStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include "StorageTestSupport.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/storage/InstallKey.h"
#include "platform/storage/ObscuredPrefs.h"
#include "platform/storage/ObscuringCipher.h"
#include "platform/storage/SqliteDatabase.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using StorageTest::TempFolder;
using Status = ObscuredStore::ReadStatus;

namespace {

// Stores `values` and returns after the store is closed.
void SaveAll(const std::string& folder, const std::map<std::string, std::string>& values) {
    ObscuredStore store(folder);
    for (const auto& [key, value] : values)
        store.SetString(key, value);
    // A failed assertion ends only this helper; the calling test goes on.
    ASSERT_TRUE(store.Save());
}

Status ReadBack(const std::string& folder, const std::string& key, std::string* value,
                std::string* error) {
    // Opens a store of its own for each read, so nothing cached by an earlier one can answer.
    ObscuredStore store(folder);
    return store.Read(key, value, error);
}

// Rewrites the stored rows behind the store's back, as an outside edit would.
void EditRows(const std::string& folder, const std::function<void(SqliteDatabase&)>& edit) {
    std::string error;
    // A second connection straight to the file, which knows nothing of names or sealing: edits see
    // hashed names and sealed bytes. It lasts for this call only, so a store opened afterwards
    // finds the edit finished.
    auto db = SqliteDatabase::Open(folder + "/secure.sqlite", "", &error);
    ASSERT_TRUE(db) << error;
    edit(*db);
}

}  // namespace

TEST(ObscuredStore, TextValuesRoundTripAndStayOffTheDiskUntilSave) {
    TempFolder folder;
    const std::string large(200000, 'c');
    ObscuredStore writer(folder.path());
    writer.SetString("Settings", R"({"Sensitivity":50,"Volume":20})");
    writer.SetString("Empty", "");
    writer.SetString("Large", large);
    EXPECT_TRUE(writer.HasKey("Settings"));
    EXPECT_EQ(writer.GetString("Settings"), R"({"Sensitivity":50,"Volume":20})");
    // The writer is still open and answers from memory, while a second store on the folder sees
    // nothing yet.
    EXPECT_FALSE(ObscuredStore(folder.path()).HasKey("Settings"));

    ASSERT_TRUE(writer.Save());
    writer.SetString("Settings", "unsaved");
    // Both changes stay in the writer's memory, so the reader opened next must still find the
    // saved "Settings" and "Empty".
    writer.DeleteKey("Empty");
    EXPECT_FALSE(writer.HasKey("Empty"));

    ObscuredStore reader(folder.path());
    std::string value, error;
    EXPECT_EQ(reader.Read("Settings", &value, &error), Status::Ok);
    EXPECT_EQ(value, R"({"Sensitivity":50,"Volume":20})");
    // A stored empty text is Ok with "", unlike "Tutorial" below, which was never stored and is
    // Missing.
    EXPECT_EQ(reader.Read("Empty", &value, &error), Status::Ok);
    EXPECT_EQ(value, "");
    EXPECT_EQ(reader.GetString("Large"), large);
    EXPECT_EQ(reader.Read("Tutorial", &value, &error), Status::Missing);
    EXPECT_FALSE(reader.HasKey("Tutorial"));

    // Only this second save carries the deletion to the disk.
    ASSERT_TRUE(writer.Save());
    EXPECT_FALSE(ObscuredStore(folder.path()).HasKey("Empty"));
}

TEST(ObscuredStore, TheFilesHoldNeitherNamesNorValues) {
    TempFolder folder;
    SaveAll(folder.path(), {{"CharactersSecretName", "ByNameGirlPose2Value"}});
    // Goes through each file in the folder, the key file included, and not just the database.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        std::string raw = StorageTest::ReadRaw(entry.path().string());
        EXPECT_EQ(raw.find("CharactersSecretName"), std::string::npos) << entry.path();
        EXPECT_EQ(raw.find("ByNameGirlPose2Value"), std::string::npos) << entry.path();
    }
    // A fresh nonce per write: the same text saved twice is stored differently.
    auto sealed = [&] {
        Bytes blob;
        EditRows(folder.path(), [&](SqliteDatabase& db) {
            // One key was saved, so the first row is the row wanted.
            auto row = db.Prepare("SELECT sealed FROM entries");
            ASSERT_TRUE(row.Step());
            blob = row.Blob(0);
        });
        return blob;
    };
    // Must be read before the second save, which replaces the row.
    Bytes first = sealed();
    SaveAll(folder.path(), {{"CharactersSecretName", "ByNameGirlPose2Value"}});
    EXPECT_NE(first, sealed());
}

TEST(ObscuredStore, ValuesChangedOutsideTheAppReadAsDamaged) {
    // Each case binds the replacement of one row's sealed value, given it and the other row's.
    using Edit = std::function<void(SqliteStatement&, Bytes own, const Bytes& other)>;
    struct Case {
        const char* what;
        Edit edit;
    };
    // The last case is the subtle one: the moved value is intact and was sealed with the right
    // key, so it can be refused only because a sealed value is tied to the name it was stored
    // under.
    const Case cases[] = {
        {"a flipped byte",
         [](SqliteStatement& s, Bytes own, const Bytes&) {
             own[30] ^= 0x01;
             s.Bind(2, own);
         }},
        {"a truncated value",
         [](SqliteStatement& s, Bytes own, const Bytes&) {
             own.resize(10);
             s.Bind(2, own);
         }},
        {"text instead of a blob",
         [](SqliteStatement& s, Bytes, const Bytes&) { s.Bind(2, std::string_view("{}")); }},
        {"a value moved from another row",
         [](SqliteStatement& s, Bytes, const Bytes& other) { s.Bind(2, other); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        SaveAll(folder.path(), {{"Settings", "{\"Volume\":20}"}, {"Tutorial", "{\"Volume\":99}"}});
        EditRows(folder.path(), [&](SqliteDatabase& db) {
            auto rows = db.Prepare("SELECT name, sealed FROM entries");
            ASSERT_TRUE(rows.Step());
            // Kept in variables of their own, since the next Step moves the statement on to the
            // other row.
            Bytes name = rows.Blob(0), own = rows.Blob(1);
            ASSERT_TRUE(rows.Step());
            Bytes other = rows.Blob(1);
            // Whichever row comes first gets the edit; the test reads both.
            auto update = db.Prepare("UPDATE entries SET sealed = ?2 WHERE name = ?1");
            update.Bind(1, name);
            c.edit(update, own, other);
            ASSERT_TRUE(update.Run()) << update.error();
        });
        std::string settings, tutorial, error;
        Status a = ReadBack(folder.path(), "Settings", &settings, &error);
        Status b = ReadBack(folder.path(), "Tutorial", &tutorial, &error);
        // Exactly one of the two may be damaged: an edit must neither go unnoticed nor spoil its
        // neighbour.
        EXPECT_EQ((a == Status::Damaged) + (b == Status::Damaged), 1);
        EXPECT_FALSE(error.empty());
        // Checks the row that was left alone. If the edit hit "Tutorial", a is Ok and settings
        // must still hold the volume 20; otherwise tutorial must hold 99.
        EXPECT_EQ(a == Status::Ok ? settings : tutorial,
                  a == Status::Ok ? "{\"Volume\":20}" : "{\"Volume\":99}");
        const char* damaged = a == Status::Damaged ? "Settings" : "Tutorial";
        // GetString has no status to return, so damage shows as the caller's default.
        EXPECT_EQ(ObscuredStore(folder.path()).GetString(damaged, "default"), "default");
    }
}

TEST(ObscuredStore, ValuesThatCannotBeUsedAreKeptAsideBeforeTheyAreReplacedOrDeleted) {
    TempFolder folder;
    // "Damaged" and "Deleted" get a flipped bit on disk, "Unusable" and "Untouched" are intact but
    // get marked, and "Good" is intact and simply overwritten.
    const char* const keys[] = {"Damaged", "Deleted", "Good", "Unusable", "Untouched"};
    SaveAll(
        folder.path(),
        {{"Damaged", "d"}, {"Deleted", "x"}, {"Good", "g"}, {"Unusable", "u"}, {"Untouched", "t"}});
    const std::string installKey = StorageTest::ReadRaw(folder / "secure.key");
    // Rows carry hashed names, so the test needs the store's own key to find them. The key file
    // exists only because the values were saved first.
    const ObscuringCipher cipher(Bytes(installKey.begin(), installKey.end()));
    std::map<std::string, Bytes> sealed;  // as each value stands before the writes
    EditRows(folder.path(), [&](SqliteDatabase& db) {
        for (std::string key : keys) {
            Bytes name = cipher.HashName(key);
            auto row = db.Prepare("SELECT sealed FROM entries WHERE name = ?1");
            ASSERT_TRUE(row.Bind(1, name).Step());
            sealed[key] = row.Blob(0);
            if (key != "Damaged" && key != "Deleted") continue;
            // The map takes the altered bytes, not the original ones, because those are what the
            // store finds and has to keep.
            sealed[key][30] ^= 0x01;
            auto update = db.Prepare("UPDATE entries SET sealed = ?2 WHERE name = ?1");
            ASSERT_TRUE(update.Bind(1, name).Bind(2, sealed[key]).Run()) << update.error();
        }
    });
    auto kept = [&] {
        std::map<std::string, Bytes> byKey;
        EditRows(folder.path(), [&](SqliteDatabase& db) {
            auto rows = db.Prepare("SELECT name, sealed, kept_at FROM damaged");
            while (rows.Step()) {
                // A hash cannot be turned back into a name, so each known key is hashed and
                // compared with the row.
                for (std::string key : keys)
                    if (cipher.HashName(key) == rows.Blob(0)) byKey[key] = rows.Blob(1);
                EXPECT_FALSE(rows.Text(2).empty()) << "when it was kept";
            }
            // Step returns false at the end of the rows and on an error alike; ok() tells the two
            // apart.
            EXPECT_TRUE(rows.ok()) << rows.error();
        });
        return byKey;
    };

    LogCapture log;
    {
        ObscuredStore store(folder.path());
        // This value opens without error, so only the mark tells the store that it is of no use.
        // It has to come before SetString: afterwards it would concern the new text in memory, as
        // the end of this test shows.
        store.MarkUnusable("Unusable");
        store.MarkUnusable("Untouched");  // not written, so it stays where it is
        store.SetString("Damaged", "d2");
        store.DeleteKey("Deleted");
        store.SetString("Good", "g2");
        store.SetString("Unusable", "u2");
        ASSERT_TRUE(store.Save());
    }
    // "Good" is absent because its old value was sound, "Untouched" because nothing was written
    // over it.
    const std::map<std::string, Bytes> expected = {{"Damaged", sealed["Damaged"]},
                                                   {"Deleted", sealed["Deleted"]},
                                                   {"Unusable", sealed["Unusable"]}};
    EXPECT_EQ(kept(), expected);
    const auto warnings = log.Texts(LogLevel::Warning);
    // One warning for each value kept, and each names the database file it concerns.
    ASSERT_EQ(warnings.size(), 3u);
    for (const std::string& warning : warnings)
        EXPECT_NE(warning.find(folder / "secure.sqlite"), std::string::npos) << warning;
    ObscuredStore after(folder.path());
    EXPECT_EQ(after.GetString("Damaged"), "d2");
    EXPECT_FALSE(after.HasKey("Deleted"));
    EXPECT_EQ(after.GetString("Good"), "g2");
    // The mark lived in the earlier store only; in a new one the value reads as before.
    EXPECT_EQ(after.GetString("Untouched"), "t");

    // A text found unusable while still in memory was never stored: there is nothing to keep.
    after.SetString("Good", "not a record");
    after.MarkUnusable("Good");
    after.SetString("Good", "g3");
    ASSERT_TRUE(after.Save());
    // The same three rows as before: the "g2" on disk was sound, so replacing it adds none.
    EXPECT_EQ(kept(), expected);
}

TEST(ObscuredStore, TheKeyFileIsOwnerOnlyAndWhole) {
    TempFolder folder;
    SaveAll(folder.path(), {{"k", "v"}});
    struct stat info {};
    ASSERT_EQ(stat((folder / "secure.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The key is stored as 32 raw bytes, with no header or line end.
    EXPECT_EQ(info.st_size, 32);
    // No temporary is left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++files;
    // The database and the key; a journal left behind would be counted as well.
    EXPECT_EQ(files, 2);
}

TEST(ObscuredStore, AGarbageStoreIsMovedAsideAndAFreshOneMade) {
    TempFolder folder;
    SaveAll(folder.path(), {{"Settings", "old"}});
    // An SQLite file starts with a fixed 16-byte header, which this text does not match, so it
    // cannot be taken for a database.
    const std::string garbage = "this is not a database at all" + std::string(3000, '\x01');
    StorageTest::WriteRaw(folder / "secure.sqlite", garbage);
    LogCapture log;
    {
        ObscuredStore store(folder.path());
        // Counted before any read or write: opening the store is what finds the garbage and moves
        // it aside.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.lines()[0].text.find("secure.sqlite.damaged-1") != std::string::npos)
            << log.lines()[0].text;
        EXPECT_FALSE(store.HasKey("Settings"));
        store.SetString("Settings", "new");
        ASSERT_TRUE(store.Save());
    }
    // The moved file keeps its bytes exactly, so whatever was in it can still be looked at.
    EXPECT_EQ(StorageTest::ReadRaw(folder / "secure.sqlite.damaged-1"), garbage);
    EXPECT_EQ(ObscuredStore(folder.path()).GetString("Settings"), "new");
}

TEST(ObscuredStore, ALostOrForeignKeyMakesStoredValuesDamagedUntilRewritten) {
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> breakKey;
    };
    const Case cases[] = {
        {"missing", [](const TempFolder& f) { std::filesystem::remove(f / "secure.key"); }},
        {"truncated", [](const TempFolder& f) { StorageTest::WriteRaw(f / "secure.key", "abc"); }},
        {"another install's",
         [](const TempFolder& f) {
             // Has the right length, so size alone cannot give it away; it must be found not to
             // fit the stored data.
             StorageTest::WriteRaw(f / "secure.key", std::string(32, 'k'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        SaveAll(folder.path(), {{"Settings", "s1"}, {"Tutorial", "t1"}});
        c.breakKey(folder);
        LogCapture log;
        {
            ObscuredStore store(folder.path());
            // One error for the whole store, not one for each record that can no longer be read.
            EXPECT_EQ(log.Count(LogLevel::Error), 1);
            // The starting text shows that a damaged read leaves the caller's value alone.
            std::string value = "untouched", error;
            for (const char* key : {"Settings", "Tutorial"}) {
                // The records count as present although they cannot be read; otherwise a caller
                // asking only HasKey would take them for never written.
                EXPECT_TRUE(store.HasKey(key));
                EXPECT_EQ(store.Read(key, &value, &error), Status::Damaged);
                EXPECT_EQ(value, "untouched");
                EXPECT_FALSE(error.empty());
            }
            // Rewriting one record starts a fresh store; the other still reads as damaged
            // for this run, so it gets rewritten too instead of silently taking defaults.
            store.SetString("Settings", "s2");
            ASSERT_TRUE(store.Save());
            EXPECT_EQ(store.GetString("Settings"), "s2");
            EXPECT_EQ(store.Read("Tutorial", &value, &error), Status::Damaged);
        }
        // The old database was moved away by the save, so its values remain on disk under the old
        // key.
        EXPECT_TRUE(std::filesystem::exists(folder / "secure.sqlite.damaged-1"));
        ObscuredStore next(folder.path());
        EXPECT_EQ(next.GetString("Settings"), "s2");
        // The new database holds only what was rewritten: "Tutorial" was Damaged during that run
        // and is simply absent from the next.
        EXPECT_FALSE(next.HasKey("Tutorial"));
    }
}

TEST(ObscuredStore, AMissingKeyWithoutAStoreIsSimplyMadeAnew) {
    TempFolder folder;
    // Capturing starts before the first save, so the very first run must be free of errors too.
    LogCapture log;
    SaveAll(folder.path(), {{"Settings", "s"}});
    // Both files go. With the database still there, a missing key is the error case tested above;
    // without it no stored value is lost.
    std::filesystem::remove(folder / "secure.sqlite");
    std::filesystem::remove(folder / "secure.key");
    SaveAll(folder.path(), {{"Settings", "again"}});
    EXPECT_EQ(ObscuredStore(folder.path()).GetString("Settings"), "again");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(ObscuredPrefs, FacadeWritesIntoTheRunsDataFolder) {
    Testing::Harness h;
    EXPECT_FALSE(ObscuredPrefs::HasKey("Characters"));
    ObscuredPrefs::SetString("Characters", R"({"ByName":{}})");
    EXPECT_EQ(ObscuredPrefs::GetString("Characters"), R"({"ByName":{}})");
    ASSERT_TRUE(ObscuredPrefs::Save());
    std::string value, error;
    // A separate store on the harness's folder reads the text back, which proves where the facade
    // saved it.
    EXPECT_EQ(ObscuredStore(h.dataDir()).Read("Characters", &value, &error),
              ObscuredPrefs::ReadStatus::Ok);
    EXPECT_EQ(value, R"({"ByName":{}})");
    EXPECT_EQ(ObscuredPrefs::Read("Settings", &value, &error), ObscuredPrefs::ReadStatus::Missing);
}

// The sealed check text names the app, so a store an earlier run of the app made still opens.
TEST(ObscuredStore, TheKeyCheckNamesTheAppGivenToTheRuntime) {
    TempFolder folder;
    Runtime::Options options;
    options.dataDir = folder.path();
    options.app.folderName = "brushling";
    // Has to exist before the first save, because the app's name goes into the check text when the
    // store is made.
    Runtime runtime(options);
    SaveAll(folder.path(), {{"k", "v"}});
    std::string error;
    // The test loads the key and opens the sealed check itself, so the result does not depend on
    // the store accepting its own text.
    const std::optional<Bytes> key = InstallKey::Load(folder.path() + "/secure.key", &error);
    ASSERT_TRUE(key) << error;
    auto db = SqliteDatabase::Open(folder.path() + "/secure.sqlite", "", &error);
    ASSERT_TRUE(db) << error;
    auto check = db->Prepare("SELECT value FROM meta WHERE name = 'keycheck'");
    ASSERT_TRUE(check.Step());
    // Spells "keycheck", the name of the row, in the same way that values are tied to their names.
    // Opening with other bytes here would fail.
    const Bytes binding = {'k', 'e', 'y', 'c', 'h', 'e', 'c', 'k'};
    EXPECT_EQ(ObscuringCipher(*key).Open(check.Blob(0), binding, &error),
              std::optional<std::string>("brushling key check"))
        << error;
}
