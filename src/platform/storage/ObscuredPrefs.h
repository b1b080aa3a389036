#pragma once
// ObscuredPrefs: the obscuring key-value store of the current run, kept in the data folder.
// Text values under text keys; nothing reaches the disk until Save.
#include <string>

#include "platform/storage/ObscuredStore.h"

namespace Engine::ObscuredPrefs {

using ReadStatus = ObscuredStore::ReadStatus;

bool HasKey(const std::string& key);
void SetString(const std::string& key, const std::string& value);
ReadStatus Read(const std::string& key, std::string* value, std::string* error);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void DeleteKey(const std::string& key);
// The stored value of `key` is of no use: keep it aside when it is next replaced.
void MarkUnusable(const std::string& key);
// Writes the pending changes to disk at once; false (logged) when that failed.
bool Save();
// The current run's store, opened on first use.
ObscuredStore& Store();

}  // namespace Engine::ObscuredPrefs
