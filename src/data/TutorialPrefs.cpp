/*
 * Passes the tutorial record itself to the JSON helpers, for writing and for filling in place.
 */
#include "data/TutorialPrefs.h"

#include "data/JSON.h"

namespace Project::Core {

std::string TutorialPrefs::WriteJson() const {
    return JSON::Write(*this);
}
void TutorialPrefs::PopulateJson(const std::string& text) {
    JSON::PopulateObject(text, *this);
}

}  // namespace Project::Core
