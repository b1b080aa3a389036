#pragma once
// PlayerPrefs: the plain key-value store of the current run, kept in the data folder. Setters
// are held in memory until Save, which also runs when the app quits.
#include <string>

namespace Engine {

class PrefsStore;

namespace PlayerPrefs {
int GetInt(const std::string& key, int defaultValue = 0);
void SetInt(const std::string& key, int value);
float GetFloat(const std::string& key, float defaultValue = 0);
void SetFloat(const std::string& key, float value);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
void Save();
// The current run's store, opened on first use.
PrefsStore& Store();
}  // namespace PlayerPrefs

}  // namespace Engine
