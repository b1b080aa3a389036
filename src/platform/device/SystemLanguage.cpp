/*
 * Read tries three sources in a fixed order: the runtime's override, then SDL, then the
 * environment. An override that is set ends the search even when it is empty, so the later sources
 * serve just the case without one.
 */
#include "platform/device/SystemLanguage.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/core/Runtime.h"

namespace Engine::SystemLanguage {

namespace {

// An absent tag means no override, an empty one makes Read fail, and other text is the answer.
struct Override {
    std::optional<std::string> tag;
};

Override* CurrentOverride() {
    return Runtime::HasCurrent() ? &Runtime::Current().Statics<Override>() : nullptr;
}

std::optional<std::string> FromSdl() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return std::nullopt;
    std::optional<std::string> tag;
    if (locales[0].language && *locales[0].language) {
        tag = locales[0].language;
        // Language "pt" with country "BR" gives "pt-BR"; without a country the tag stays "pt".
        if (locales[0].country && *locales[0].country)
            *tag += std::string("-") + locales[0].country;
    }
    // The caller owns the list SDL returns. The strings were copied into tag above, so freeing it
    // here leaves the result intact.
    SDL_free(locales);
    return tag;
}

}  // namespace

std::optional<std::string> FromPosixLocale(const std::string& value) {
    // With neither mark present, find_first_of gives npos and substr keeps the whole value.
    std::string tag = value.substr(0, value.find_first_of(".@"));
    if (tag.empty() || tag == "C" || tag == "POSIX") return std::nullopt;
    for (char& c : tag)
        if (c == '_') c = '-';
    return tag;
}

std::optional<std::string> FromEnvironment(const char* lcAll, const char* lang) {
    for (const char* value : {lcAll, lang})
        if (value)
            if (auto tag = FromPosixLocale(value)) return tag;
    return std::nullopt;
}

std::optional<std::string> Read(std::string* error) {
    std::optional<std::string> tag;
    if (Override* o = CurrentOverride(); o && o->tag) {
        if (!o->tag->empty()) tag = o->tag;
    } else {
        tag = FromSdl();
        if (!tag) tag = FromEnvironment(std::getenv("LC_ALL"), std::getenv("LANG"));
    }
    if (!tag && error) *error = "the device names no preferred language";
    return tag;
}

void SetOverrideForTests(const std::string& tag) {
    if (Override* o = CurrentOverride()) o->tag = tag;
}

void ClearOverrideForTests() {
    if (Override* o = CurrentOverride()) o->tag.reset();
}

}  // namespace Engine::SystemLanguage
