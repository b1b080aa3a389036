#pragma once
// ObscuredStore: text values under text keys in "secure.sqlite", with names and values
// encrypted under the install key kept beside it in "secure.key" (owner-only). A value that
// was damaged or edited outside the app reads as Damaged, never as data. When the key is
// missing or does not match an existing store, every stored value reads as Damaged for the
// run; the first Save then moves the unreadable store aside and starts a fresh one. A key
// file that is a link, a folder, a FIFO or no key at all is never followed or changed: it is
// moved aside with the store, or alone when nothing is stored yet.
// Changes stay in memory until Save, which writes them in one transaction.
// A stored value that fails to open, or that its reader marked unusable, is never lost to a
// write: before it is replaced or deleted its sealed bytes are copied, with the time, into the
// store's "damaged" table (added to, never rewritten), and a warning says so.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class SqliteDatabase;
class ObscuringCipher;
using Bytes = std::vector<std::uint8_t>;

class ObscuredStore {
public:
    enum class ReadStatus { Missing, Ok, Damaged };

    explicit ObscuredStore(std::string folder);
    ~ObscuredStore();
    ObscuredStore(const ObscuredStore&) = delete;
    ObscuredStore& operator=(const ObscuredStore&) = delete;

    bool HasKey(const std::string& key) const;
    // Ok fills `value`; Damaged fills `error` (either pointer may be null).
    ReadStatus Read(const std::string& key, std::string* value, std::string* error) const;
    // The value, or `defaultValue` when it is missing or damaged.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    // The stored value of `key` opened but is of no use to its reader (not the text it
    // expects): keep it aside like a damaged one when it is next replaced.
    void MarkUnusable(const std::string& key);

    // Writes the pending changes to disk in one transaction; false (logged) when it failed,
    // in which case they stay pending.
    bool Save();
    bool hasPendingChanges() const { return !pending_.empty(); }
    const std::string& path() const { return path_; }
    const std::string& keyPath() const { return keyPath_; }

private:
    void OpenStore();
    bool StartFresh();
    bool WriteKeyCheck();
    bool HasEntries() const;
    // Inside Save's transaction: copies the stored value of `key` to the damaged table when it
    // cannot be used, adding it and the time to `kept`; false, with `failure`, when the copy
    // failed.
    bool KeepIfUnusable(const std::string& key, const Bytes& name,
                        std::vector<std::pair<std::string, std::string>>* kept,
                        std::string& failure);

    std::string path_;
    std::string keyPath_;
    std::unique_ptr<SqliteDatabase> db_;
    std::unique_ptr<ObscuringCipher> cipher_;  // null while the stored values are unreadable
    std::map<std::string, std::optional<std::string>> pending_;  // nullopt: delete
    std::set<std::string> unusable_;  // keys whose stored value is kept aside when written
    // Set when this run found a store it cannot read: names it no longer has read as Damaged.
    std::string lostReason_;
};

}  // namespace Engine
