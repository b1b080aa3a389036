/*
 * Keeps text values sealed in an SQLite table under hashed names, with the key in a separate file.
 * Changes gather in pending_, where reads look first, until Save writes them in one transaction.
 * Two members carry the state: db_ with cipher_ is a working store, db_ alone is a locked one
 * whose key is unreadable or foreign, and without db_ nothing can be saved. A locked store reports
 * its values as Damaged, and the first Save that has changes moves it aside and starts a new one.
 */
#include "platform/storage/ObscuredStore.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/storage/InstallKey.h"
#include "platform/storage/ObscuringCipher.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/SqliteDatabase.h"

namespace fs = std::filesystem;

namespace Engine {

namespace {
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries (name BLOB PRIMARY KEY NOT NULL, sealed BLOB NOT NULL) "
    "WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS meta (name TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) "
    "WITHOUT ROWID;"
    // Rows are only ever added: a value kept here is never replaced.
    "CREATE TABLE IF NOT EXISTS damaged (name BLOB NOT NULL, sealed BLOB NOT NULL, "
    "kept_at TEXT NOT NULL);";
// A known text sealed at creation tells whether the key on disk is the store's own. It names the
// app ("<folder name> key check"), as the stores it has made since its first run do.
std::string CheckText() {
    // The text has to come out the same on each run. With another folder name the right key would
    // fail the check, and a store with entries would be locked.
    const AppIdentity app =
        Runtime::HasCurrent() ? Runtime::Current().options().app : AppIdentity();
    return app.folderName + " key check";
}
const Bytes kCheckBinding = {'k', 'e', 'y', 'c', 'h', 'e', 'c', 'k'};
}  // namespace

ObscuredStore::ObscuredStore(std::string folder)
    : path_((fs::path(folder) / "secure.sqlite").string()),
      keyPath_((fs::path(folder) / "secure.key").string()) {
    // The folder has to be there before the database and the key can be created in it.
    PersistentData::EnsureFolder(folder);
    OpenStore();
}

ObscuredStore::~ObscuredStore() = default;

// A query that fails counts as entries being present: OpenStore may replace the key when this is
// false, so doubt has to favour keeping it.
bool ObscuredStore::HasEntries() const {
    auto any = db_->Prepare("SELECT 1 FROM entries LIMIT 1");
    return any.Step() || !any.ok();
}

// Settles db_, cipher_ and lostReason_ from what is on disk. It reports nothing to its caller, so
// StartFresh looks at the members afterwards.
void ObscuredStore::OpenStore() {
    std::string error;
    db_ = SqliteDatabase::Open(path_, kSchema, &error);
    if (!db_) {
        Debug::LogError("ObscuredPrefs: " + error + "; values will not be kept");
        return;
    }
    std::string keyError;
    std::optional<Bytes> key = InstallKey::Load(keyPath_, &keyError);
    bool entries = HasEntries();
    if (!key) {
        if (entries) {
            lostReason_ = "the install key is unreadable (" + keyError + ")";
            Debug::LogError("ObscuredPrefs: " + lostReason_ + "; stored values cannot be read");
            return;
        }
        // Nothing is stored under the old key, so a new one loses nothing; whatever stands in
        // its place is kept aside rather than written over or through.
        std::error_code ec;
        // symlink_status does not follow links, so a link that leads nowhere is also found here
        // and moved aside.
        if (fs::exists(fs::symlink_status(keyPath_, ec))) {
            std::string aside = SqliteDatabase::MoveAside(keyPath_);
            if (aside.empty()) {
                Debug::LogError("ObscuredPrefs: " + keyError + " and cannot be moved aside; " +
                                "values will not be kept");
                // Leaving db_ open without a cipher would mean a locked store, which Save would
                // move aside; without db_ Save just refuses.
                db_.reset();
                return;
            }
            Debug::LogError("ObscuredPrefs: " + keyError + "; moved it aside to " + aside +
                            " and made a new key");
        }
        key = InstallKey::Create(keyPath_, &keyError);
        if (!key) {
            Debug::LogError("ObscuredPrefs: " + keyError + "; values will not be kept");
            db_.reset();
            return;
        }
    }
    cipher_ = std::make_unique<ObscuringCipher>(*key);
    auto check = db_->Prepare("SELECT value FROM meta WHERE name = 'keycheck'");
    // A check value that opens to the expected text proves the key. One that does not, in a store
    // without entries, costs nothing: control falls through and the check is written again under
    // the present key, as it is for a new store.
    if (check.Step()) {
        std::string ignored;
        // A value that cannot be opened gives nullopt, which equals no text, so it fails the check
        // like a wrong text does.
        if (cipher_->Open(check.Blob(0), kCheckBinding, &ignored) == CheckText()) return;
        if (entries) {
            cipher_.reset();
            lostReason_ = "the install key does not belong to this store";
            Debug::LogError("ObscuredPrefs: " + lostReason_ + "; stored values cannot be read");
            return;
        }
    }
    if (!WriteKeyCheck()) db_.reset();
}

// INSERT OR REPLACE lets one statement serve both a new store and one whose old check no longer
// opens.
bool ObscuredStore::WriteKeyCheck() {
    std::string error;
    bool ok = db_->Transaction(
        [&](std::string& failure) {
            auto put =
                db_->Prepare("INSERT OR REPLACE INTO meta (name, value) VALUES ('keycheck', ?1)");
            if (!put.Bind(1, cipher_->Seal(CheckText(), kCheckBinding)).Run())
                return failure = put.error(), false;
            return true;
        },
        &error);
    if (!ok) Debug::LogError("ObscuredPrefs: cannot prepare " + path_ + ": " + error);
    return ok;
}

// Save calls this for a locked store. The database is closed before its file is moved, and the key
// follows under the same name, so that the two stay a pair: a store moved to X has its key at
// X.key. OpenStore then sets up a new store in their place. pending_ is not touched, so Save can
// go on to write it.
bool ObscuredStore::StartFresh() {
    db_.reset();
    std::string aside = SqliteDatabase::MoveAside(path_);
    if (aside.empty()) {
        Debug::LogError("ObscuredPrefs: cannot move the unreadable " + path_ + " aside");
        return false;
    }
    std::error_code ec;
    if (fs::exists(fs::symlink_status(keyPath_, ec))) fs::rename(keyPath_, aside + ".key", ec);
    Debug::LogError("ObscuredPrefs: moved the unreadable store aside to " + aside +
                    " and started afresh");
    OpenStore();
    return db_ && cipher_;
}

// A damaged value counts as present, while a deletion that is still pending already makes the key
// absent.
bool ObscuredStore::HasKey(const std::string& key) const {
    return Read(key, nullptr, nullptr) != ReadStatus::Missing;
}

ObscuredStore::ReadStatus ObscuredStore::Read(const std::string& key, std::string* value,
                                              std::string* error) const {
    // A pending change hides what is on disk: a text is returned as it was set, and an empty
    // optional is a deletion.
    if (auto it = pending_.find(key); it != pending_.end()) {
        if (!it->second) return ReadStatus::Missing;
        if (value) *value = *it->second;
        return ReadStatus::Ok;
    }
    if (db_ && cipher_) {
        // The hashed name both finds the row and is the binding for Open, so it has to match what
        // Save gave to Seal.
        Bytes name = cipher_->HashName(key);
        auto row = db_->Prepare("SELECT sealed FROM entries WHERE name = ?1");
        if (row.Bind(1, name).Step()) {
            std::string why;
            std::optional<std::string> plain = cipher_->Open(row.Blob(0), name, &why);
            if (plain) {
                if (value) *value = std::move(*plain);
                return ReadStatus::Ok;
            }
            if (error) *error = why;
            return ReadStatus::Damaged;
        }
        // Step is false for an absent row and for a failed query alike; ok() tells them apart, so
        // that a failure is not taken for a missing key.
        if (!row.ok()) {
            if (error) *error = "the store cannot be read: " + row.error();
            return ReadStatus::Damaged;
        }
    }
    if (lostReason_.empty()) return ReadStatus::Missing;
    if (error) *error = "the stored value cannot be read: " + lostReason_;
    return ReadStatus::Damaged;
}

// Missing and Damaged both give the default; a caller that must tell them apart uses Read.
std::string ObscuredStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
    std::string value;
    return Read(key, &value, nullptr) == ReadStatus::Ok ? value : defaultValue;
}

void ObscuredStore::SetString(const std::string& key, const std::string& value) {
    pending_[key] = value;
}

void ObscuredStore::DeleteKey(const std::string& key) {
    // The deletion needs an entry of its own: merely dropping the pending text would let the
    // stored value show again.
    pending_[key] = std::nullopt;
}

void ObscuredStore::MarkUnusable(const std::string& key) {
    // A pending text was never stored, so what is on disk is not what the caller rejected.
    if (!pending_.count(key)) unusable_.insert(key);
}

// Has to run before Save replaces or deletes the row, and inside the same transaction. True also
// when there is nothing to keep: no row, or a value that opens and was not marked. False means a
// statement failed, with the reason in failure.
bool ObscuredStore::KeepIfUnusable(const std::string& key, const Bytes& name,
                                   std::vector<std::pair<std::string, std::string>>* kept,
                                   std::string& failure) {
    auto row = db_->Prepare("SELECT sealed FROM entries WHERE name = ?1");
    if (!row.Bind(1, name).Step()) return row.ok() || (failure = row.error(), false);
    std::string why;
    if (!unusable_.count(key) && cipher_->Open(row.Blob(0), name, &why)) return true;
    // Copied as it stands: a byte damaged in a sealed value damages only that byte of the text,
    // so with the install key the rest can still be read.
    auto keep = db_->Prepare(
        "INSERT INTO damaged (name, sealed, kept_at) "
        "SELECT name, sealed, strftime('%Y-%m-%dT%H:%M:%SZ', 'now') FROM entries WHERE name = ?1");
    if (!keep.Bind(1, name).Run()) return failure = keep.error(), false;
    // Only the damaged table has rowids, the others being WITHOUT ROWID, so this finds the copy
    // just made and the log can name its exact time.
    auto when = db_->Prepare("SELECT kept_at FROM damaged WHERE rowid = last_insert_rowid()");
    kept->emplace_back(key, when.Step() ? when.Text(0) : "");
    return true;
}

bool ObscuredStore::Save() {
    // With nothing to write, a locked store is left where it is.
    if (pending_.empty()) return true;
    if (db_ && !cipher_ && !StartFresh()) return false;
    if (!db_ || !cipher_) {
        Debug::LogError("ObscuredPrefs: no store file; changes are not saved");
        return false;
    }
    std::string error;
    std::vector<std::pair<std::string, std::string>> kept;  // key, when
    // One transaction covers all pending keys: with A set and B deleted, A's row is put and B's
    // erased together.
    bool saved = db_->Transaction(
        [&](std::string& failure) {
            for (const auto& [key, value] : pending_) {
                Bytes name = cipher_->HashName(key);
                if (!KeepIfUnusable(key, name, &kept, failure)) return false;
                if (!value) {
                    auto erase = db_->Prepare("DELETE FROM entries WHERE name = ?1");
                    if (!erase.Bind(1, name).Run()) return failure = erase.error(), false;
                    continue;
                }
                auto put =
                    db_->Prepare("INSERT OR REPLACE INTO entries (name, sealed) VALUES (?1, ?2)");
                if (!put.Bind(1, name).Bind(2, cipher_->Seal(*value, name)).Run())
                    return failure = put.error(), false;
            }
            return true;
        },
        &error);
    // pending_ and unusable_ stay as they were after a failure, so the next Save tries the same
    // changes again.
    if (!saved) {
        Debug::LogError("ObscuredPrefs: saving " + path_ + " failed: " + error);
        return false;
    }
    for (const auto& [key, when] : kept)
        Debug::LogWarning("ObscuredPrefs: the stored value of " + key +
                          " could not be used; kept it in table \"damaged\" of " + path_ + " at " +
                          when + " before replacing it");
    // The rejected values have been replaced by now; a mark left behind would make a later Save
    // set aside a good one.
    for (const auto& [key, value] : pending_)
        unusable_.erase(key);
    pending_.clear();
    return true;
}

}  // namespace Engine
