#pragma once
// Helpers shared by the store tests: a private temporary folder and raw file access.
#include <fstream>
#include <iterator>
#include <string>

#include "platform/testing/TempFolder.h"

namespace StorageTest {

using Engine::Testing::TempFolder;

inline std::string ReadRaw(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteRaw(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace StorageTest
