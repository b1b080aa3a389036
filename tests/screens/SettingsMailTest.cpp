// The pieces of the mail to support: the time with the zone's whole hours, the language's code
// and the device language's name.
#include <gtest/gtest.h>

#include <string>

#include "screens/SettingsMail.h"

TEST(SettingsMail, TheTimeKeepsTheZonesWholeHoursAndTheLanguageItsName) {
    struct Case {
        int offsetSeconds;
        const char* ending;
    } cases[] = {
        {0, " UTC+0"},
        {-3 * 3600, " UTC+-3"},
        {5 * 3600 + 1800, " UTC+5"},
        {-(3 * 3600 + 1800), " UTC+-3"},
        {14 * 3600, " UTC+14"},
        {-1800, " UTC+0"},
    };
    for (const Case& c : cases) {
        const std::string text = Project::UI::MailTimeText({2026, 3, 9, 7, 5, 1, c.offsetSeconds});
        EXPECT_EQ(text, std::string("2026-03-09 07:05:01") + c.ending) << c.offsetSeconds;
    }
    EXPECT_EQ(Project::UI::LanguageCode("ru"), "RU");
    EXPECT_EQ(Project::UI::SystemLanguageName("pt_BR.UTF-8"), "Portuguese");
    EXPECT_EQ(Project::UI::SystemLanguageName("xx-YY"), "xx-YY");
}
