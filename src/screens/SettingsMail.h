#pragma once
// SettingsMail: the pieces of the mail to support that the settings screen fills in — the local
// time with the time zone's whole hours, the language code of the subject and the English name
// of the device's language.
//
//   MailTimeText({2026, 12, 24, 15, 48, 0, -3 * 3600})  == "2026-12-24 15:48:00 UTC+-3"
//   LanguageCode("ru")                                 == "RU"
//   SystemLanguageName("pt-BR")                         == "Portuguese"
#include <functional>
#include <string>

namespace Project::UI {

struct MailTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int utcOffsetSeconds = 0;  // east of UTC positive
};

// Where the settings read "now"; tests hand them a fixed one.
using MailClock = std::function<MailTime()>;

// The local wall clock and the time zone's current offset.
MailTime LocalMailTime();

// "yyyy-MM-dd HH:mm:ss UTC+h": the offset's whole hours, cut toward zero, a minus kept after the
// plus ("UTC+-3"), its minutes dropped ("UTC+5" for five and a half hours).
std::string MailTimeText(const MailTime& time);

// The first two characters of a locale code in upper case ("en" → "EN").
std::string LanguageCode(const std::string& locale);

// The English name of a locale tag's language ("ru-RU" → "Russian"); the tag itself for one it
// does not know, "unknown" for none.
std::string SystemLanguageName(const std::string& tag);

}  // namespace Project::UI
