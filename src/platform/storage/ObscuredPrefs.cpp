/*
 * Forwards each call to one ObscuredStore held as a service of the current Runtime, so that
 * callers share its pending changes.
 */
#include "platform/storage/ObscuredPrefs.h"

#include "platform/core/Runtime.h"
#include "platform/storage/PersistentData.h"

namespace Engine::ObscuredPrefs {

// The first call builds the store, which opens the database and may make a key; later calls in the
// same run find it registered.
ObscuredStore& Store() {
    Runtime& runtime = Runtime::Current();
    if (ObscuredStore* store = runtime.Service<ObscuredStore>()) return *store;
    return runtime.SetService(std::make_shared<ObscuredStore>(PersistentData::Path()));
}

bool HasKey(const std::string& key) {
    return Store().HasKey(key);
}
void SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
ReadStatus Read(const std::string& key, std::string* value, std::string* error) {
    return Store().Read(key, value, error);
}
std::string GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void MarkUnusable(const std::string& key) {
    Store().MarkUnusable(key);
}
bool Save() {
    return Store().Save();
}

}  // namespace Engine::ObscuredPrefs
