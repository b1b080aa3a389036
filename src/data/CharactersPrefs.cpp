#include "data/CharactersPrefs.h"

#include "data/JSON.h"

namespace Project::Core {

std::string CharactersPrefs::WriteJson() const {
    return JSON::Write(*this);
}
void CharactersPrefs::PopulateJson(const std::string& text) {
    JSON::PopulateObject(text, *this);
}

}  // namespace Project::Core
