#pragma once
// LocalizeLanguages: the whole localization table. `locales` maps a locale code to a language
// name; `localization` maps a language name to its entry, in the order languages switch.
#include <memory>
#include <string>

#include "localization/KeyValueLocalize.h"
#include "localization/OrderedDictionary.h"

namespace Project::Core::Localization {

struct LocalizeLanguages {
    OrderedDictionary<std::string, std::string> fonts;                 // read, not used
    OrderedDictionary<std::string, std::string> fontsCustomMaterials;  // read, not used
    OrderedDictionary<std::string, std::string> locales;
    // Shared, so that the current language's entry outlives a reload of the table.
    OrderedDictionary<std::string, std::shared_ptr<KeyValueLocalize>> localization;
};

}  // namespace Project::Core::Localization
