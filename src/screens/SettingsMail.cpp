/*
 * Formats plain values for the support mail and keeps no state between calls; only LocalMailTime
 * reads the system clock, so the other functions give the same text for the same input.
 */
#include "screens/SettingsMail.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <utility>

namespace Project::UI {

MailTime LocalMailTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct, not a buffer shared between threads.
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,       local.tm_hour,
            local.tm_min,         local.tm_sec,     int(local.tm_gmtoff)};
}

std::string MailTimeText(const MailTime& time) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC+%d", time.year, time.month,
                  time.day, time.hour, time.minute, time.second, time.utcOffsetSeconds / 3600);
    return text;
}

std::string LanguageCode(const std::string& locale) {
    std::string code = locale.substr(0, 2);
    // toupper is undefined for a negative char, hence the cast to unsigned char first.
    for (char& c : code)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

std::string SystemLanguageName(const std::string& tag) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},  {"cs", "Czech"},
        {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},      {"en", "English"},
        {"es", "Spanish"},    {"et", "Estonian"},   {"fi", "Finnish"},    {"fr", "French"},
        {"he", "Hebrew"},     {"hi", "Hindi"},      {"hu", "Hungarian"},  {"id", "Indonesian"},
        {"it", "Italian"},    {"ja", "Japanese"},   {"kk", "Kazakh"},     {"ko", "Korean"},
        {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"nb", "Norwegian"},  {"nl", "Dutch"},
        {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
        {"ru", "Russian"},    {"sk", "Slovak"},     {"sv", "Swedish"},    {"th", "Thai"},
        {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"zh", "Chinese"},
    };
    if (tag.empty()) return "unknown";
    // Without a separator find_first_of gives npos and the whole tag is kept.
    std::string language = tag.substr(0, tag.find_first_of("-_"));
    for (char& c : language)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The whole code must match: "fil-PH" is cut to "fil", which is not taken for "fi", and comes
    // back as "fil-PH".
    for (const auto& [code, name] : kNames)
        if (language == code) return name;
    return tag;
}

}  // namespace Project::UI
