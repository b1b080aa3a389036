/*
 * Tests the parental gate popup, which shows a digit code as words and runs the action given to
 * Show once the last digits pressed equal that code. Gate builds the popup under a PopupManager
 * inside a harness; the tests then drive it through Show, OnBtnNumber and Close and read the
 * label, the log or the manager's list of open popups. Tests that loop over cases build a new
 * harness and gate for each case, because pressed digits outlive a showing and would otherwise
 * leak into the next one. Where no password is given, the expected code is 742.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "app/startup/AppData.h"
#include "platform/device/SystemLanguage.h"
#include "platform/testing/Harness.h"
#include "ui/PopupManager.h"
#include "ui/PopupParentalControlView.h"

using namespace Engine;
using namespace Project::UI;
using namespace PopupTests;

namespace {

// A gate under a manager, its label on a child, as the scene lays them out; nothing shown.
class Gate {
public:
    // The holder stays inactive until the password, label and manager are in place, so nothing
    // under it is active while half set up. The popups are added before the manager, which looks
    // for them among the holder's children.
    explicit Gate(Testing::Harness& h, const std::string& password = "") {
        h.NewScene();
        GameObject* holder = h.Create("Popups");
        holder->SetActive(false);
        other = AddPopup<PopupA>(holder, "Other");
        gate = AddPopup<PopupParentalControlView>(holder, "Gate");
        // An empty argument keeps the component's own code, so a test that needs an empty Password
        // has to assign it after construction.
        if (!password.empty()) gate->Password = password;
        GameObject* label = GameObject::Create("NumbersText");
        label->transform()->SetParent(gate->transform(), false);
        gate->NumbersText = label->AddComponent<UI::Text>();
        manager = holder->AddComponent<PopupManager>();
        holder->SetActive(true);
    }
    bool open() const { return gate->gameObject()->activeSelf(); }
    // Subtracting '0' turns each character into its value, so "742" calls OnBtnNumber with 7, 4
    // and 2. A character that is no digit would give a number outside 0 to 9.
    void Press(const std::string& digits) {
        for (char c : digits)
            gate->OnBtnNumber(c - '0');
    }

    // Plain pointers to components of the harness's scene; Gate never deletes them.
    PopupManager* manager = nullptr;
    PopupParentalControlView* gate = nullptr;
    PopupA* other = nullptr;
};

class PopupParentalControlViewTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the harness already exists when the language is
    // set.
    PopupParentalControlViewTest() { SystemLanguage::SetOverrideForTests("en-US"); }
    Testing::Harness h;
};

TEST_F(PopupParentalControlViewTest, LabelReadsTheCodeInWordsOfTheCurrentLanguage) {
    struct Case {
        std::string device, password, label;
    };
    // An empty password stands for the default code. The other cases show that the region part of
    // the language does not matter and that a code may have one digit or five.
    for (const Case& c :
         {Case{"en-US", "", "seven, four, two"}, Case{"ru-RU", "", "семь, четыре, два"},
          Case{"en-GB", "0", "zero"}, Case{"en", "90135", "nine, zero, one, three, five"}}) {
        Testing::Harness run;
        // Set before the gate is built and shown, so both steps run under this case's language.
        SystemLanguage::SetOverrideForTests(c.device);
        Gate g(run, c.password);
        g.gate->Show([] {});
        EXPECT_EQ(g.gate->NumbersText->text, c.label) << c.device << " " << c.password;
    }
}

// The fixture is not used, because the asset root has to be in the options before the harness is
// built. The table has words for 7 and 4 only, so the 2 of the default code falls back to its key.
TEST(PopupParentalControlViewTableTest, ADigitMissingFromTheTableShowsItsKey) {
    // Declared before the harness and therefore destroyed after it.
    Testing::TempFolder assets("gate-table");
    assets.Write("Localization/GameLocalize.json", R"({
      "locales": {"en": "English"},
      "localization": {"English": {"localizeItems": {
        "text_number7": "seven", "text_number4": "four"}}}
    })");
    Testing::HarnessOptions options;
    options.extraAssetRoots = {assets.path()};
    Testing::Harness h(options);
    SystemLanguage::SetOverrideForTests("en-US");
    Gate g(h);
    g.gate->Show([] {});
    EXPECT_EQ(g.gate->NumbersText->text, "seven, four, text_number2");
}

TEST_F(PopupParentalControlViewTest, SuccessRunsWhenTheLastDigitsPressedAreTheCode) {
    // Each step: digits pressed, or 'c' to close the gate and 's' to show it again.
    struct Case {
        std::vector<std::string> steps;
        int successes;
    };
    // With "742742" the last three digits read 742, 427, 274 and 742 again, which gives two
    // matches. With 7, 4, 4, 2 they end as 442, so a repeated digit spoils the code.
    const std::vector<Case> cases = {
        {{"742"}, 1},
        {{"1742"}, 1},               // only the last three count
        {{"74", "c", "s", "2"}, 1},  // digits count across showings
        {{"743"}, 0},
        {{"7", "4", "4", "2"}, 0},
        {{"742742"}, 2},  // the gate stays open until its action closes it
        {{"247"}, 0},
        {{"77742"}, 1},
    };
    for (const Case& c : cases) {
        Testing::Harness run;
        Gate g(run);
        int successes = 0;
        g.gate->Show([&] { ++successes; });
        for (const std::string& step : c.steps) {
            if (step == "c") {
                g.gate->Close();
            } else if (step == "s") {
                // Closing drops the action, so each showing passes a new one; both count into the
                // same variable.
                g.gate->Show([&] { ++successes; });
            } else {
                g.Press(step);
            }
        }
        std::string all;
        for (auto& s : c.steps)
            all += s + " ";
        EXPECT_EQ(successes, c.successes) << all;
    }
}

TEST_F(PopupParentalControlViewTest, ShowOpensTheGateOnTopOfWhatIsOpen) {
    Gate g(h);
    // This popup is opened by its active flag alone, not through the manager, and still counts as
    // one of the two open popups.
    g.other->gameObject()->SetActive(true);
    g.gate->Show([] {});
    EXPECT_TRUE(g.open());
    EXPECT_EQ(g.manager->GetUpper(), g.gate);
    EXPECT_EQ(g.manager->OpenPopups().size(), 2u);
}

TEST_F(PopupParentalControlViewTest, WithTheGateOffShowRunsTheActionAtOnce) {
    Gate g(h);
    // Has to be cleared before Show, which then runs the action inside the call, without a digit
    // pressed or the gate opened.
    Project::App::AppData::Instance()->IsParentalControl = false;
    int successes = 0;
    g.gate->Show([&] { ++successes; });
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(g.manager->IsShowing());
    EXPECT_FALSE(g.open());
    g.gate->Show({});  // no action: nothing to run
    EXPECT_FALSE(g.manager->IsShowing());
}

TEST_F(PopupParentalControlViewTest, ClosingDropsTheAction) {
    for (bool byBackKey : {false, true}) {
        Testing::Harness run;
        Gate g(run);
        std::vector<std::string> ran;
        g.gate->Show([&] { ran.push_back("first"); });
        if (byBackKey)
            g.manager->CloseCurrentPopup();
        else
            g.gate->Close();
        EXPECT_FALSE(g.open());
        g.Press("742");  // closed: nothing to run
        EXPECT_TRUE(ran.empty());
        g.gate->Show([&] { ran.push_back("second"); });
        // Whether or not the digits pressed while closed are remembered, these three complete the
        // code exactly once.
        g.Press("742");
        EXPECT_EQ(ran, (std::vector<std::string>{"second"})) << byBackKey;
    }
}

// The usual action closes the gate from inside the press, which drops the action while it runs.
TEST_F(PopupParentalControlViewTest, AnActionThatClosesTheGateRunsOnceAndWhole) {
    Gate g(h);
    int steps = 0;
    std::string tail(64, 'x');  // captured state that must outlive the close
    // The captured tail lives inside the action object, and Close drops the action the gate holds
    // while this body is still running. The check after Close therefore needs the press to keep
    // the action alive until it returns; steps reaches exactly 2 shows that both halves ran once.
    g.gate->Show([&, tail] {
        ++steps;
        g.gate->Close();
        if (tail.size() == 64) ++steps;
    });
    g.Press("742");
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(g.open());
    EXPECT_FALSE(g.manager->IsShowing());
}

TEST_F(PopupParentalControlViewTest, ACodeThatIsNotDigitsFallsBackToTheDefault) {
    for (const char* bad : {"74a", "", " 742"}) {
        Testing::Harness run;
        Gate g(run);
        // Assigned when the gate is already active, so the check and the log line have to come
        // from Show.
        g.gate->Password = bad;
        int successes = 0;
        g.gate->Show([&] { ++successes; });
        EXPECT_TRUE(run.log().Contains("is not a string of decimal digits")) << bad;
        EXPECT_EQ(g.gate->Password, "742");
        // A leading 1 matches nothing, and the 742 after it still succeeds because only the last
        // three digits count.
        g.Press("1");
        EXPECT_EQ(successes, 0) << bad;
        g.Press("742");
        EXPECT_EQ(successes, 1) << bad;
    }
}

// The bad keys fall between the 7 and the 42. Had either been recorded, the last three entries
// would no longer be 7, 4, 2 and the action would not run.
TEST_F(PopupParentalControlViewTest, KeysThatAreNotDigitsAreIgnored) {
    Gate g(h);
    int successes = 0;
    g.gate->Show([&] { ++successes; });
    g.gate->OnBtnNumber(7);
    g.gate->OnBtnNumber(10);
    g.gate->OnBtnNumber(-4);
    EXPECT_TRUE(h.log().Contains("ignored key 10, not a digit"));
    g.Press("42");
    EXPECT_EQ(successes, 1);
}

}  // namespace
