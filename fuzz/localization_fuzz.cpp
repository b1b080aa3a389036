// Feeds arbitrary text to the localization table reader, as a damaged table asset would. It must
// give a table or an error text, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "localization/LocalizationTableReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto table = Project::Core::Localization::ReadLocalizationTable(text, &error);
    if (!table && error.empty()) std::abort();
    if (table)
        for (const auto& [name, entry] : table->localization)
            if (!entry) std::abort();
    return 0;
}
