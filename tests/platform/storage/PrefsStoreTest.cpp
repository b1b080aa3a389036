/*
 * Exercises key-value preferences by writing through one store and reading through another opened
 * on the same folder, so a value can only agree if it went through the file. Within a store,
 * changes collect in memory and show at once to its own getters, while Save carries them to disk.
 * The last two tests go through the static facades instead, where a running harness or Runtime
 * supplies the data folder and quitting does the saving.
 */
#include "platform/storage/PrefsStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "StorageTestSupport.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using StorageTest::TempFolder;

TEST(PrefsStore, EachTypeRoundTripsThroughTheFileAndOtherTypesGiveDefaults) {
    TempFolder folder;
    {
        PrefsStore store(folder.path());
        // The smallest int is written as a subtraction because 2147483648 does not fit an int
        // literal.
        store.SetInt("int", -2147483647 - 1);
        store.SetFloat("float", 0.1f);
        // Non-ASCII text, quotes, SQL and control characters must come back byte for byte, which
        // holds only if the text is stored as data and not spliced into a statement.
        store.SetString("text", "Привет, 'quoted'; DROP TABLE prefs; --\n\t");
        store.SetString("empty", "");
        ASSERT_TRUE(store.Save());
    }
    PrefsStore reopened(folder.path());
    EXPECT_EQ(reopened.GetInt("int"), -2147483647 - 1);
    EXPECT_EQ(reopened.GetFloat("float"), 0.1f);
    EXPECT_EQ(reopened.GetString("text"), "Привет, 'quoted'; DROP TABLE prefs; --\n\t");
    EXPECT_TRUE(reopened.HasKey("empty"));
    // The default "def" tells a stored empty string from a missing key, which would return "def".
    EXPECT_EQ(reopened.GetString("empty", "def"), "");
    // Typed values: a getter of another type, or a missing key, gives the default.
    EXPECT_EQ(reopened.GetInt("float", 7), 7);
    EXPECT_EQ(reopened.GetFloat("text", 1.5f), 1.5f);
    EXPECT_EQ(reopened.GetString("int", "d"), "d");
    EXPECT_EQ(reopened.GetInt("missing", 3), 3);
    EXPECT_FALSE(reopened.HasKey("missing"));
}

TEST(PrefsStore, ChangesReachTheDiskOnlyOnSave) {
    TempFolder folder;
    PrefsStore writer(folder.path());
    writer.SetInt("saved", 1);
    writer.SetString("gone", "x");
    ASSERT_TRUE(writer.Save());

    writer.SetInt("saved", 2);
    writer.SetInt("unsaved", 5);
    writer.DeleteKey("gone");
    EXPECT_EQ(writer.GetInt("saved"), 2);  // the writer sees its own changes at once
    EXPECT_FALSE(writer.HasKey("gone"));
    {
        // Opened while the writer still holds unsaved changes, so it sees the first Save: "saved"
        // is 1 and "gone" still exists.
        PrefsStore other(folder.path());
        EXPECT_EQ(other.GetInt("saved"), 1);
        EXPECT_FALSE(other.HasKey("unsaved"));
        EXPECT_TRUE(other.HasKey("gone"));
    }
    ASSERT_TRUE(writer.Save());
    PrefsStore after(folder.path());
    EXPECT_EQ(after.GetInt("saved"), 2);
    EXPECT_EQ(after.GetInt("unsaved"), 5);
    EXPECT_FALSE(after.HasKey("gone"));
}

TEST(PrefsStore, DeleteAllThenSetKeepsOnlyTheNewValues) {
    TempFolder folder;
    PrefsStore store(folder.path());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Save());
    // The wipe and the new value are pending together, so Save has to apply them in order: wiping
    // last would lose "c" as well.
    store.DeleteAll();
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Save());
    PrefsStore reopened(folder.path());
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_FALSE(reopened.HasKey("b"));
    EXPECT_EQ(reopened.GetInt("c"), 3);
}

TEST(PrefsStore, AGarbageFileIsMovedAsideAndAFreshStoreMade) {
    TempFolder folder;
    const std::string garbage(5000, '\x5a');
    StorageTest::WriteRaw(folder / "prefs.sqlite", garbage);
    // The capture must exist before the store is built, because the error is logged during
    // construction.
    LogCapture log;
    PrefsStore store(folder.path());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The damaged bytes are kept under a numbered name, so nothing of the old file is lost.
    EXPECT_EQ(StorageTest::ReadRaw(folder / "prefs.sqlite.damaged-1"), garbage);
    store.SetInt("k", 9);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PrefsStore(folder.path()).GetInt("k"), 9);
}

TEST(PlayerPrefs, FacadeKeepsValuesPerDataFolderAndSavesAtQuit) {
    std::string dataDir;
    {
        Testing::Harness h;
        dataDir = h.dataDir();
        EXPECT_EQ(PersistentData::Path(), h.dataDir());
        PlayerPrefs::SetInt("selectedLanguageIndex", 4);
        PlayerPrefs::SetFloat("volume", 0.25f);
        PlayerPrefs::SetString("selectedLanguage", "ru");
        EXPECT_TRUE(PlayerPrefs::HasKey("volume"));
        EXPECT_FALSE(PrefsStore(dataDir).HasKey("selectedLanguage"));  // not saved yet
        // Quitting is the only thing that saves here, as the test makes no Save call of its own.
        h.Quit();
        PrefsStore onDisk(dataDir);
        EXPECT_EQ(onDisk.GetInt("selectedLanguageIndex"), 4);
        EXPECT_EQ(onDisk.GetFloat("volume"), 0.25f);
        EXPECT_EQ(onDisk.GetString("selectedLanguage"), "ru");
    }
    // Another launch on another folder starts empty.
    Testing::Harness fresh;
    EXPECT_FALSE(PlayerPrefs::HasKey("selectedLanguage"));
}

TEST(PersistentData, TheRuntimeDataFolderIsCreatedOnFirstUse) {
    TempFolder folder;
    const std::string nested = folder / "a/b/brushling";
    Runtime runtime(Runtime::Options{{}, nested});
    // Building the Runtime leaves the disk alone; asking for the path creates the folder with its
    // missing parents.
    EXPECT_FALSE(std::filesystem::exists(nested));
    EXPECT_EQ(PersistentData::Path(), nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
}
