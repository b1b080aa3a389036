// Formats arbitrary format strings (as translation tables supply them) with a number, an
// integer and a text taken from the first bytes. It must never throw or crash, and what it
// writes stays within what the format and its arguments can produce.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/StringFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 12) return 0;
    double number = 0;
    int32_t whole = 0;
    std::memcpy(&number, data, sizeof number);
    std::memcpy(&whole, data + 8, sizeof whole);
    const std::string format(reinterpret_cast<const char*>(data + 12), size - 12);
    const std::string out = Engine::StringFormat(format, number, whole, "text");
    // Each placeholder is at least three characters and prints at most a few hundred.
    if (out.size() > format.size() * 400 + 16) std::abort();
    return 0;
}
