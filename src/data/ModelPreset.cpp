/*
 * Digs the character's name out of its template's document, giving "" when the template, the key
 * or a string value is missing.
 */
#include "data/ModelPreset.h"

#include <nlohmann/json.hpp>

namespace Project::Core {

std::string ModelPreset::CharacterName() const {
    if (!CharacterModel) return "";
    const auto& document = CharacterModel->document();
    auto name = document.find("name");
    return name != document.end() && name->is_string() ? name->get<std::string>() : "";
}

}  // namespace Project::Core
