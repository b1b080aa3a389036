/*
 * Checks the order in which a switch refreshes the three lists, by letting each listed component
 * append a line to a shared record. The lists are filled by hand, and one entry is destroyed
 * before the switch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalizationTestSupport.h"
#include "platform/core/Object.h"

using LocalizationTests::TableLaunch;
using LocalizationTests::TwoLanguageTable;
using Project::Core::Localization::Localization;
using Project::Core::Localization::LocalizedComponent;

namespace {

// Global, so it survives from one test to the next and must be cleared first.
std::vector<std::string> refreshed;

// Notes its object's name and the text it would show.
class Recorder : public LocalizedComponent {
public:
    // The value is looked up during the refresh, so the record also shows that the new language is
    // already in force.
    void ChangeLanguageCommand() override {
        refreshed.push_back(gameObject()->name() + ":" +
                            Localization::Instance()->GetValueByKey("hello"));
    }
};

TEST(Refresh, EverySwitchRefreshesTextMeshesThenTextsThenImages) {
    refreshed.clear();
    TableLaunch launch(TwoLanguageTable);
    Localization& l = launch.localization();
    auto add = [&](const char* name) {
        return launch.harness.Create(name)->AddComponent<Recorder>();
    };
    // The image is added first and the mesh last, so creation order cannot produce the expected
    // result by chance.
    l.AllLocalizedImage.push_back(add("image"));
    l.AllLocalizedText.push_back(add("text1"));
    l.AllLocalizedText.push_back(add("text2"));
    Recorder* gone = add("gone");
    l.AllLocalizedText.push_back(gone);
    l.AllLocalizedTextMeshes.push_back(add("mesh"));
    // Destroyed after it was listed, so the switch must get past it without adding a "gone" line.
    Engine::Object::DestroyImmediate(gone->gameObject());
    int changes = 0;
    // Counts the event itself: once per switch, not once per refreshed element.
    l.LanguageChanged += [&] { ++changes; };

    l.ChangeLanguage(false);
    EXPECT_EQ(refreshed, (std::vector<std::string>{"mesh:Привет", "text1:Привет", "text2:Привет",
                                                   "image:Привет"}));
    EXPECT_EQ(changes, 1);
}

}  // namespace
