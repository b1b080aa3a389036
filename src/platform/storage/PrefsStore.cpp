/*
 * Keeps a whole table of typed values in memory and writes back only what changed. The constructor
 * loads the rows into `values_`, and the getters read only that map. Setters and deletes change
 * the map at once and note the key in `changed_`, or set `clearAll_`; Save then looks each noted
 * key up again to choose between writing and deleting. Without a database the map still works for
 * the run, but Save fails.
 */
#include "platform/storage/PrefsStore.h"

#include <filesystem>

#include "platform/core/Debug.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/SqliteDatabase.h"

namespace Engine {

namespace {
// Stored type tags; the value column keeps SQLite's own type as well.
enum Tag : int { kInt = 0, kFloat = 1, kText = 2 };
// `value` has no declared type, so SQLite applies no conversion and keeps each value as it was
// bound.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value NOT NULL) WITHOUT ROWID;";
}  // namespace

PrefsStore::PrefsStore(std::string folder)
    : path_((std::filesystem::path(folder) / "prefs.sqlite").string()) {
    // SQLite creates the file but not its folder, so this must come before Open.
    PersistentData::EnsureFolder(folder);
    std::string error;
    db_ = SqliteDatabase::Open(path_, kSchema, &error);
    if (!db_)
        Debug::LogError("PlayerPrefs: " + error + "; values will not be kept");
    else
        LoadAll();
}

PrefsStore::~PrefsStore() = default;

void PrefsStore::LoadAll() {
    auto rows = db_->Prepare("SELECT key, type, value FROM prefs");
    while (rows.Step()) {
        std::string key = rows.Text(0);
        switch (rows.Int(1)) {
            case kInt:
                values_[key] = static_cast<int>(rows.Int(2));
                break;
            case kFloat:
                values_[key] = static_cast<float>(rows.Real(2));
                break;
            case kText:
                values_[key] = rows.Text(2);
                break;
            default:
                // The row stays on disk while its key reads as absent; it goes when the key is set
                // or deleted, or with DeleteAll.
                Debug::LogWarning("PlayerPrefs: skipping " + key + " of unknown type");
        }
    }
    // Step gives false both at the end and on an error, and only ok() tells them apart. Rows read
    // before the error are kept.
    if (!rows.ok()) Debug::LogError("PlayerPrefs: cannot read " + path_ + ": " + rows.error());
}

const PrefsStore::Value* PrefsStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : defaultValue;
}

void PrefsStore::Set(const std::string& key, Value value) {
    values_[key] = std::move(value);
    changed_.insert(key);
}

void PrefsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    // Noted even when the map had no such key, since a row skipped by LoadAll may still be on
    // disk.
    changed_.insert(key);
}

void PrefsStore::DeleteAll() {
    values_.clear();
    // The full delete covers all earlier changes. After setting a, DeleteAll and setting b,
    // `changed_` holds only b, and Save empties the table before it writes b.
    changed_.clear();
    clearAll_ = true;
}

bool PrefsStore::Save() {
    if (!hasPendingChanges()) return true;
    if (!db_) {
        Debug::LogError("PlayerPrefs: no store file; changes are not saved");
        return false;
    }
    std::string error;
    bool saved = db_->Transaction(
        [&](std::string& failure) {
            if (clearAll_) {
                auto clear = db_->Prepare("DELETE FROM prefs");
                if (!clear.Run()) return failure = clear.error(), false;
            }
            for (const std::string& key : changed_) {
                const Value* v = Find(key);
                if (!v) {
                    auto erase = db_->Prepare("DELETE FROM prefs WHERE key = ?1");
                    if (!erase.Bind(1, key).Run()) return failure = erase.error(), false;
                    continue;
                }
                auto put = db_->Prepare(
                    "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
                // The variant's index doubles as the type tag, so the order int, float, string in
                // Value must match Tag: a text is stored with type 2.
                put.Bind(1, key).Bind(2, static_cast<std::int64_t>(v->index()));
                if (auto* i = std::get_if<int>(v)) put.Bind(3, static_cast<std::int64_t>(*i));
                if (auto* f = std::get_if<float>(v)) put.Bind(3, static_cast<double>(*f));
                if (auto* s = std::get_if<std::string>(v)) put.Bind(3, std::string_view(*s));
                // A failed Bind is remembered by the statement and makes Run fail, so this one
                // check covers the binds too.
                if (!put.Run()) return failure = put.error(), false;
            }
            return true;
        },
        &error);
    if (!saved) {
        Debug::LogError("PlayerPrefs: saving " + path_ + " failed: " + error);
        return false;
    }
    changed_.clear();
    clearAll_ = false;
    return true;
}

}  // namespace Engine
