/*
 * Wraps SQLite for the stores: it opens a file, replacing one that cannot be used, and runs
 * statements with bound values. Open first moves aside a path that is not a plain file of its own,
 * then tries the file, and on damage moves that aside and tries once more. A statement is prepared
 * by its constructor, then bound, then stepped, and its columns are read while a row is current.
 * It remembers its first error and takes no step after it, so a chain of calls needs one check at
 * the end.
 */
#include "platform/storage/SqliteDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "platform/core/Debug.h"

namespace fs = std::filesystem;

namespace Engine {

// Only the first statement in `sql` is compiled. When preparing fails SQLite sets `statement_` to
// null, which Bind and Step check for.
SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql) : db_(db) {
    if (!db_) {
        error_ = "no database";
        return;
    }
    int code =
        sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement_, nullptr);
    if (code != SQLITE_OK) Fail(code);
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::Fail(int code) {
    // The first error is the cause; a later one may only follow from it and must not hide it.
    if (!error_.empty()) return;
    error_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    if (error_.empty()) error_ = sqlite3_errstr(code);
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    if (statement_) {
        int code = sqlite3_bind_int64(statement_, index, value);
        if (code != SQLITE_OK) Fail(code);
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    if (statement_) {
        int code = sqlite3_bind_double(statement_, index, value);
        if (code != SQLITE_OK) Fail(code);
    }
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller may let go of the text
// before Step runs.
SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    if (statement_) {
        // An empty view may have no data at all; it still binds as text, not as NULL.
        int code = sqlite3_bind_text64(statement_, index, text.data() ? text.data() : "",
                                       text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        if (code != SQLITE_OK) Fail(code);
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const Bytes& blob) {
    if (statement_) {
        // A zero-length blob still binds as a blob, not as NULL.
        static const std::uint8_t empty = 0;
        int code = sqlite3_bind_blob64(statement_, index, blob.empty() ? &empty : blob.data(),
                                       blob.size(), SQLITE_TRANSIENT);
        if (code != SQLITE_OK) Fail(code);
    }
    return *this;
}

bool SqliteStatement::Step() {
    // No step is taken after an error, so a statement whose Bind failed never runs with that
    // parameter left NULL.
    if (!statement_ || !ok()) return false;
    int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) Fail(code);
    return false;
}

bool SqliteStatement::Run() {
    while (Step()) {
    }
    return ok();
}

// Ask for the type before reading the column as another type; SQLite leaves the answer undefined
// after a conversion.
SqlType SqliteStatement::Type(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER:
            return SqlType::Integer;
        case SQLITE_FLOAT:
            return SqlType::Real;
        case SQLITE_TEXT:
            return SqlType::Text;
        case SQLITE_BLOB:
            return SqlType::Blob;
        default:
            return SqlType::Null;
    }
}

std::int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::Real(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string SqliteStatement::Text(int column) const {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // The length is asked for after the text, so it counts the UTF-8 bytes, and a text holding a
    // zero byte is kept whole. NULL reads as an empty text.
    return text ? std::string(text, sqlite3_column_bytes(statement_, column)) : std::string();
}

Bytes SqliteStatement::Blob(int column) const {
    auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
    int size = sqlite3_column_bytes(statement_, column);
    // SQLite gives a null pointer for a zero-length blob too, so NULL and an empty blob both come
    // out empty; Type tells them apart.
    return data ? Bytes(data, data + size) : Bytes();
}

namespace {

// Opens and prepares the file; on failure the reason is in `error` and `damaged` says whether
// the file itself is at fault (not a database, or corrupt) rather than its access.
sqlite3* TryOpen(const std::string& path, const std::string& schema, std::string* error,
                 bool* damaged) {
    *damaged = false;
    sqlite3* db = nullptr;
    int code =
        sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    auto fail = [&](int failCode, const std::string& why) {
        *error = why;
        *damaged = failCode == SQLITE_NOTADB || failCode == SQLITE_CORRUPT;
        // `why` already holds a copy of the message, which dies with the handle. The _v2 close
        // also works while the `check` statement below is alive: SQLite frees the connection once
        // that is finalized.
        sqlite3_close_v2(db);
        return nullptr;
    };
    if (code != SQLITE_OK) return fail(code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    // Codes stay primary, so the comparison in `fail` matches: a corrupt virtual table gives 11
    // (SQLITE_CORRUPT), not 267.
    sqlite3_extended_result_codes(db, 0);
    // Waits up to two seconds for a lock held elsewhere. A store still busy after that fails
    // without counting as damaged, so it is not moved aside.
    sqlite3_busy_timeout(db, 2000);
    // The journal is deleted only after the commit reached the disk: a kill leaves old or new.
    const char* setup =
        "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA secure_delete=ON;";
    char* message = nullptr;
    code = sqlite3_exec(db, setup, nullptr, nullptr, &message);
    if (code == SQLITE_OK) {
        // quick_check gives a single row "ok", or rows that name the faults. If the check itself
        // cannot run, its code decides below whether the file counts as damaged.
        SqliteStatement check(db, "PRAGMA quick_check");
        if (check.Step() && check.Text(0) != "ok")
            return fail(SQLITE_CORRUPT, "integrity check failed: " + check.Text(0));
        if (!check.ok()) code = sqlite3_errcode(db);
    }
    // Runs at every open, so the schema must accept a store that already has its tables, as IF NOT
    // EXISTS does.
    if (code == SQLITE_OK) code = sqlite3_exec(db, schema.c_str(), nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        std::string why = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return fail(code, why);
    }
    return db;
}

// Why `path` is no file of the store's own, or empty when it is one (or absent). Writing
// through a link or into a file with other names reaches outside the data folder; a folder or
// FIFO cannot hold a database and a FIFO would block the first read.
std::string Foreign(const std::string& path) {
    struct stat info {};
    // lstat looks at a link itself, where stat would follow it. Any failure here counts as absent
    // and leaves the report to the open.
    if (lstat(path.c_str(), &info) != 0) return "";
    if (S_ISLNK(info.st_mode)) return "a symbolic link";
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    if (info.st_nlink != 1) return "a file with other names (hard links)";
    return "";
}

}  // namespace

std::string SqliteDatabase::MoveAside(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string aside = path + ".damaged-" + std::to_string(n);
        std::error_code ec;
        // symlink_status also sees a link that leads nowhere, so its name counts as taken. With
        // prefs.sqlite.damaged-1 in use, the file becomes prefs.sqlite.damaged-2.
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(path, aside, ec);
        if (ec) return "";
        // A journal left beside it belongs to the damaged file, never to the fresh one.
        if (fs::exists(fs::symlink_status(path + "-journal", ec)))
            fs::rename(path + "-journal", aside + "-journal", ec);
        return aside;
    }
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& path,
                                                     const std::string& schema,
                                                     std::string* error) {
    bool replaced = false;
    // The main file comes first because MoveAside takes its journal along. A foreign journal alone
    // is moved without touching the store.
    for (const std::string& file : {path, path + "-journal"}) {
        std::string what = Foreign(file);
        if (what.empty()) continue;
        std::string aside = MoveAside(file);
        if (aside.empty()) {
            if (error) *error = "cannot open " + path + ": " + file + " is " + what;
            return nullptr;
        }
        if (file == path) {
            Debug::LogError("Store " + path + " is " + what + "; moved aside to " + aside +
                            " and started afresh");
            replaced = true;
        } else {
            Debug::LogError("Store journal " + file + " is " + what + "; moved aside to " + aside);
        }
    }
    std::string why;
    bool damaged = false;
    sqlite3* db = TryOpen(path, schema, &why, &damaged);
    // Only damage in the file itself leads to a fresh start; one that is locked or may not be
    // opened stays where it is and is reported.
    if (!db && damaged) {
        std::string aside = MoveAside(path);
        if (aside.empty()) {
            Debug::LogError("Store " + path + " is damaged (" + why +
                            ") and cannot be moved aside");
        } else {
            Debug::LogError("Store " + path + " is not a readable database (" + why +
                            "); moved aside to " + aside + " and started afresh");
            db = TryOpen(path, schema, &why, &damaged);
            replaced = db != nullptr;
        }
    }
    if (!db) {
        if (error) *error = "cannot open " + path + ": " + why;
        return nullptr;
    }
    std::unique_ptr<SqliteDatabase> result(new SqliteDatabase(db, path));
    result->replacedDamaged_ = replaced;
    return result;
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close_v2(db_);
}

bool SqliteDatabase::Exec(const std::string& sql, std::string* error) {
    char* message = nullptr;
    int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    if (code == SQLITE_OK) return true;
    if (error) *error = message ? message : sqlite3_errmsg(db_);
    // SQLite allocated the message, so it is freed here once copied; freeing null does nothing.
    sqlite3_free(message);
    return false;
}

}  // namespace Engine
