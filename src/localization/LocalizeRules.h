#pragma once
// LocalizeRules: how one language presents its texts — 3D text alignments to replace and fonts
// to swap.
#include <string>

#include "localization/OrderedDictionary.h"

namespace Project::Core::Localization {

// The three-valued alignment of 3D text, numbered as the table writes it.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

struct LocalizeRules {
    OrderedDictionary<TextAlignment, TextAlignment> alignments;
    OrderedDictionary<std::string, std::string> fonts;
};

}  // namespace Project::Core::Localization
