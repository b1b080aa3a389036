#pragma once
// PhotoFiles: whole-file reads and writes for the photo store. A write is the storage's
// (Engine::WriteFileWhole: a synced temporary renamed over the target, owner-only by default), so
// a failure never leaves half a photo; a read takes only a plain file inside its folder, never
// what a link points at.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/FileWriter.h"

namespace Project::App {

using Engine::WriteFileWhole;

// The largest file ReadFileWhole reads unless told less.
inline constexpr size_t kMaxReadFileBytes = size_t(128) << 20;

// Reads a regular file of at most maxBytes whole. A link (the file or the folder holding it),
// a folder, a FIFO or a device is not read, and nothing here waits for a writer: each of those,
// like any read error, is false with *error naming the path and the reason.
bool ReadFileWhole(const std::string& path, std::vector<uint8_t>* bytes, std::string* error,
                   size_t maxBytes = kMaxReadFileBytes);

}  // namespace Project::App
