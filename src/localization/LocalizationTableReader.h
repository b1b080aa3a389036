#pragma once
// Reads the localization table from its file text. Tabs and line breaks are dropped everywhere
// first, so a line break inside a text is written as the JSON escape \n. Member names match in
// any letter case; absent members leave their dictionary empty, unknown ones are ignored.
// Alignments are written as "Left", "Center", "Right" or as 0, 1, 2.
#include <optional>
#include <string>

#include "localization/LocalizeLanguages.h"

namespace Project::Core::Localization {

// The table, or absent with what is wrong in *error.
std::optional<LocalizeLanguages> ReadLocalizationTable(const std::string& text, std::string* error);

}  // namespace Project::Core::Localization
