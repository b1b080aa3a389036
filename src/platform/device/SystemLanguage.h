#pragma once
// SystemLanguage: the language the device's user prefers, as a locale tag ("ru-RU", "en", "de").
// Read from SDL's preferred locales; when SDL knows none, from the POSIX environment, where
// LC_ALL wins over LANG. Tests set the answer per runtime, so no test depends on the machine.
//
//   std::string error;
//   if (auto tag = Engine::SystemLanguage::Read(&error)) ...   // absent: *error says why
#include <optional>
#include <string>

namespace Engine::SystemLanguage {

// The preferred locale tag, or absent (with the reason in *error) when the device tells none.
std::optional<std::string> Read(std::string* error = nullptr);

// For the current runtime only: Read answers `tag`; an empty tag makes Read fail.
void SetOverrideForTests(const std::string& tag);
void ClearOverrideForTests();

// "ru_RU.UTF-8@euro" → "ru-RU"; absent for an empty value, "C" or "POSIX", which name no language.
std::optional<std::string> FromPosixLocale(const std::string& value);
// The first of LC_ALL and LANG that names a language (null pointers are unset variables).
std::optional<std::string> FromEnvironment(const char* lcAll, const char* lang);

}  // namespace Engine::SystemLanguage
