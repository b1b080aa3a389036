#pragma once
// PrefsStore: the plain key-value store of one data folder ("prefs.sqlite"). Values are typed
// (whole number, float or text); a getter of another type than the one stored gives its
// default. Changes stay in memory until Save, which writes them all in one transaction.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace Engine {

class SqliteDatabase;

class PrefsStore {
public:
    using Value = std::variant<int, float, std::string>;

    explicit PrefsStore(std::string folder);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { Set(key, value); }
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the pending changes in one transaction; false (logged) when it failed, in which
    // case they stay pending.
    bool Save();
    bool hasPendingChanges() const { return clearAll_ || !changed_.empty(); }
    const std::string& path() const { return path_; }

private:
    void Set(const std::string& key, Value value);
    const Value* Find(const std::string& key) const;
    void LoadAll();

    std::string path_;
    std::unique_ptr<SqliteDatabase> db_;
    std::map<std::string, Value> values_;  // what the app sees: stored plus pending
    std::set<std::string> changed_;        // keys to write or delete at the next save
    bool clearAll_ = false;
};

}  // namespace Engine
