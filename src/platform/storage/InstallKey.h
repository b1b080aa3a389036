#pragma once
// InstallKey: the random secret of one install, kept in a file readable by its owner only.
// The file is written whole (a private temporary renamed into place), so it is either absent
// or complete.
#include <optional>
#include <string>

#include "platform/storage/SqliteDatabase.h"

namespace Engine::InstallKey {

constexpr size_t kSize = 32;

// The key in `path`; nothing (and the reason in `error`) when the file is missing, unreadable
// or not a key. Only a regular file with no other names is read: a link, folder or FIFO in its
// place is refused without being followed or changed.
std::optional<Bytes> Load(const std::string& path, std::string* error);
// Makes a fresh random key and writes it to `path` with mode 0600; nothing on failure.
std::optional<Bytes> Create(const std::string& path, std::string* error);

}  // namespace Engine::InstallKey
