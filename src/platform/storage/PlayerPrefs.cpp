/*
 * Forwards each call to one PrefsStore held by the current runtime. Store opens it on the first
 * call, even if that is a read, and registers it as a service so that later calls find the same
 * one. No pointer is cached here, so the current runtime is asked anew each time.
 */
#include "platform/storage/PlayerPrefs.h"

#include "platform/core/Application.h"
#include "platform/core/Runtime.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/PrefsStore.h"

namespace Engine::PlayerPrefs {

PrefsStore& Store() {
    Runtime& runtime = Runtime::Current();
    if (PrefsStore* store = runtime.Service<PrefsStore>()) return *store;
    PrefsStore& store = runtime.SetService(std::make_shared<PrefsStore>(PersistentData::Path()));
    // The event lives in the same runtime as the store, so the pointer outlives every call.
    PrefsStore* saved = &store;
    // Reached only when the store has just been created, so the quit handler is added once per
    // store and not once per call.
    Application::quitting() += Action<>([saved] { saved->Save(); });
    return store;
}

int GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
float GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
void SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
std::string GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
bool HasKey(const std::string& key) {
    return Store().HasKey(key);
}
void DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void DeleteAll() {
    Store().DeleteAll();
}
void Save() {
    Store().Save();
}

}  // namespace Engine::PlayerPrefs
