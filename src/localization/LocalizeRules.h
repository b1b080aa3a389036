#pragma once
// LocalizeRules: how one language presents its texts — 3D text alignments to replace and fonts
// to swap.
#include <string>

#include "localization/OrderedDictionary.h"
#include "platform/ui/TextMesh.h"

namespace Project::Core::Localization {

// The engine's three-valued alignment of 3D text, numbered as the table writes it.
using TextAlignment = Engine::UI::TextAlignment;

struct LocalizeRules {
    OrderedDictionary<TextAlignment, TextAlignment> alignments;
    OrderedDictionary<std::string, std::string> fonts;
};

}  // namespace Project::Core::Localization
