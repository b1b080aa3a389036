#pragma once
// PhotoFiles: whole-file reads and writes for the photo store. A write goes to a temporary
// file beside the target and is renamed over it, so a failure never leaves half a photo.
#include <cstdint>
#include <string>
#include <vector>

namespace Project::App {

// False with *error set when the file cannot be written whole; no temporary file is left.
bool WriteFileWhole(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);

// False with *error set when the file cannot be read.
bool ReadFileWhole(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);

}  // namespace Project::App
