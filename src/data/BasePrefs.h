#pragma once
// BasePrefs: one preference record, stored as one JSON text under its own key in the obscuring
// store. Load fills the record in place from the stored text (absent members keep their values);
// a stored text that cannot be read is logged as "<key> Load(): <reason>" and rewritten at once
// from the record as it stands, after the store has kept the unreadable value aside (see
// ObscuredStore). Save writes the record and puts it on disk.
#include <string>

namespace Project::Core {

class BasePrefs {
public:
    virtual ~BasePrefs() = default;

    // The record's key in the obscuring store; never part of the stored text.
    virtual std::string PREFS_KEY() const = 0;
    virtual void Load();
    void Save();

protected:
    BasePrefs() = default;
    BasePrefs(const BasePrefs&) = default;
    BasePrefs& operator=(const BasePrefs&) = default;

    // The record as text, and filled from text, by its most derived type.
    virtual std::string WriteJson() const = 0;
    virtual void PopulateJson(const std::string& text) = 0;
};

}  // namespace Project::Core
