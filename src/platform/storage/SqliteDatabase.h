#pragma once
// SqliteDatabase: one SQLite file, opened for crash-safe commits (rollback journal with full
// syncs, so a killed process leaves the last committed state). A file that is not a sound
// database is logged, moved aside as "<file>.damaged-N" and replaced by a fresh one; so is a
// file, or journal, that is not the store's own: a symbolic or hard link, a folder, a FIFO.
// Nothing is ever written through a link.
// Statements take their values through bound parameters only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

using Bytes = std::vector<std::uint8_t>;

enum class SqlType { Integer, Real, Text, Blob, Null };

// A prepared statement; parameters are numbered from 1, columns from 0.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, double value);
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, const Bytes& blob);

    // Advances to the next row: true while there is one. Errors end the rows and set error().
    bool Step();
    // Steps to the end; false on error.
    bool Run();

    SqlType Type(int column) const;
    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    Bytes Blob(int column) const;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    void Fail(int code);
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    std::string error_;
};

class SqliteDatabase {
public:
    // Opens or creates `path` and runs `schema` (idempotent statements). Null, with the reason
    // in `error`, when the file cannot be opened at all.
    static std::unique_ptr<SqliteDatabase> Open(const std::string& path, const std::string& schema,
                                                std::string* error);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    SqliteStatement Prepare(const std::string& sql) { return SqliteStatement(db_, sql); }
    bool Exec(const std::string& sql, std::string* error = nullptr);

    // One committed transaction around `body`; anything failing inside rolls it all back.
    template <class F>
    bool Transaction(F&& body, std::string* error) {
        if (!Exec("BEGIN IMMEDIATE", error)) return false;
        std::string failure;
        if (!body(failure)) {
            Exec("ROLLBACK");
            if (error) *error = failure;
            return false;
        }
        if (!Exec("COMMIT", error)) {
            Exec("ROLLBACK");
            return false;
        }
        return true;
    }

    const std::string& path() const { return path_; }
    // Renames a file (and its journal) to "<path>.damaged-N" with the first free N; the new
    // name, or empty when the rename failed.
    static std::string MoveAside(const std::string& path);
    // Whether Open found a damaged file and replaced it.
    bool replacedDamaged() const { return replacedDamaged_; }

private:
    SqliteDatabase(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    sqlite3* db_;
    std::string path_;
    bool replacedDamaged_ = false;
};

}  // namespace Engine
