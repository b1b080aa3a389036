#pragma once
// KeyValueLocalize: one language of the table — its presentation rules and its texts by key.
#include <string>

#include "localization/LocalizeRules.h"
#include "localization/OrderedDictionary.h"

namespace Project::Core::Localization {

struct KeyValueLocalize {
    LocalizeRules rules;
    OrderedDictionary<std::string, std::string> localizeItems;
};

}  // namespace Project::Core::Localization
