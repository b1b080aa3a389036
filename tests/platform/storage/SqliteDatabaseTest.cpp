/*
 * Checks that empty text and empty blobs keep their SQL types when bound.
 */
#include "platform/storage/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <string_view>

#include "StorageTestSupport.h"

using namespace Engine;

TEST(SqliteDatabase, EmptyTextAndBlobsBindAsEmptyValuesNotAsNull) {
    StorageTest::TempFolder folder;
    std::string error;
    auto db = SqliteDatabase::Open(
        folder / "t.sqlite", "CREATE TABLE t (text TEXT NOT NULL, blob BLOB NOT NULL);", &error);
    ASSERT_TRUE(db) << error;
    auto insert = db->Prepare("INSERT INTO t VALUES (?1, ?2)");
    // A default string_view has a null data pointer, which SQLite itself would bind as NULL; the
    // NOT NULL columns would then make this insert fail.
    ASSERT_TRUE(insert.Bind(1, std::string_view()).Bind(2, Bytes()).Run()) << insert.error();
    auto row = db->Prepare("SELECT text, blob FROM t");
    ASSERT_TRUE(row.Step());
    EXPECT_EQ(row.Type(0), SqlType::Text);
    EXPECT_EQ(row.Type(1), SqlType::Blob);
}
