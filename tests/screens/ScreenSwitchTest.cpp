// Who shows which screen: every caller of the main menu's Show… operations, and the settings
// behind the parental gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ScreensTestSupport.h"
#include "app/UIController.h"
#include "app/startup/AppData.h"
#include "photos/ScreenshotsController.h"
#include "screens/LibraryItem.h"
#include "ui/PopupManager.h"
#include "ui/PopupParentalControlView.h"

using namespace Engine;
using Project::UI::PopupManager;
using Project::UI::PopupParentalControlView;
using ScreensTest::Screens;
using Names = std::vector<std::string>;

namespace {

// A gallery stand-in: the menu needs only its controller's object.
class StandInView : public Project::UI::UIView {};
class StandInGallery : public Project::UI::UIController<StandInView> {};

// The blurred backdrop that the gate lays behind itself.
const char* kBackdrop = R"(
      {"name": "Backdrop", "components": [
        {"type": "RTManager", "blurMaterial": "asset:Materials/Blur", "blurIterations": 2}]},)";

// Only the gate test asks for graphics. The switching test runs on the default options, though its
// scene holds the same blur object.
Testing::HarnessOptions WithGraphics() {
    Testing::HarnessOptions options;
    options.graphics = true;
    return options;
}

// The canvas without the loading phase, the gallery slot given a controller.
struct Switching : Screens {
    // The base constructor has loaded the scene and looked up the controllers by now. The rest
    // gives the menu what it works with before its first step: the screenshots controller is
    // loaded, the loading flag is cleared and the gallery slot is filled. The step comes last, so
    // the first frame already sees all three.
    explicit Switching(Testing::Harness& h) : Screens(h, kBackdrop) {
        // After a failed load the controller pointers are still null, so nothing below may run.
        // Tests check loaded for the same reason before they touch a controller.
        if (!loaded) return;
        Project::App::ScreenshotsController::Instance()->Load();
        menu->loading = false;
        menu->View()->UIGalleryController = Child("Gallery")->AddComponent<StandInGallery>();
        h.Step();
    }
    // Sets the starting state by switching the objects directly, without any controller, so a case
    // does not depend on the operations it is about to test. A screen missing from the list is
    // turned off: {"Lobby"} leaves the other four inactive. The order of the names does not matter
    // here.
    void Show(const Names& screens) {
        // "Loading" is not among these names, yet Shown() reports it. If it were active, it would
        // turn up in the result and fail the comparison.
        for (const char* name : {"Lobby", "Library", "Painting", "Gallery", "Settings"})
            Child(name)->SetActive(std::find(screens.begin(), screens.end(), name) !=
                                   screens.end());
        h.Step();
    }
};

}  // namespace

// Each row gets a harness and a canvas of its own, so no screen left open by one caller can reach
// the next. The whole list of shown screens is compared, which catches a screen wrongly left open
// as well as one wrongly closed.
TEST(ScreenSwitchTest, EachCallerShowsItsScreenAndHidesOnlyItsOwn) {
    struct Case {
        const char* caller;
        Names before;
        // Takes the fixture as an argument because the table is built before any scene exists.
        std::function<void(Switching&)> act;
        // Must be in canvas order, since Shown() returns the names that way and vectors compare
        // element by element. ShowLobby called over the library therefore gives {"Lobby",
        // "Library"}, although the lobby came second.
        Names after;
    } cases[] = {
        {"LobbyController.OnBtnStart",
         {"Lobby"},
         [](Switching& s) { s.lobby->OnBtnStart(); },
         {"Library"}},
        {"LobbyController.OnBtnGallery",
         {"Lobby"},
         [](Switching& s) { s.lobby->OnBtnGallery(); },
         {"Lobby", "Gallery"}},
        {"LibraryController.OnBtnBack",
         {"Library"},
         [](Switching& s) { s.library->OnBtnBack(); },
         {"Lobby"}},
        {"LibraryController.OnBtnGallery",
         {"Library"},
         [](Switching& s) { s.library->OnBtnGallery(); },
         {"Library", "Gallery"}},
        {"LibraryController.OnBtnCharacterSelect",
         {"Library"},
         [](Switching& s) { s.library->OnBtnCharacterSelect(nullptr); },
         {"Painting"}},
        {"PaintingController.OnBtnMenu(false)",
         {"Painting"},
         [](Switching& s) { s.painting->OnBtnMenu(false); },
         {"Library"}},
        {"PaintingController.OnBtnMenu(true)",
         {"Painting"},
         [](Switching& s) { s.painting->OnBtnMenu(true); },
         {"Library"}},
        {"SettingsController.OnBtnBack",
         {"Lobby", "Settings"},
         [](Switching& s) { s.settings->OnBtnBack(); },
         {"Lobby"}},
        // The Show… operations only ever add a screen.
        {"MainMenuController.ShowLobby",
         {"Library"},
         [](Switching& s) { s.menu->ShowLobby(); },
         {"Lobby", "Library"}},
        {"MainMenuController.ShowPainting",
         {"Gallery"},
         [](Switching& s) { s.menu->ShowPainting(); },
         {"Painting", "Gallery"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        Testing::Harness h;
        Switching s(h);
        ASSERT_TRUE(s.loaded);
        s.Show(c.before);
        c.act(s);
        // Compared before any step, so the switch has to be complete when the call returns.
        EXPECT_EQ(s.Shown(), c.after);
        h.Step();
        EXPECT_EQ(s.Shown(), c.after) << "a screen changed by itself afterwards";
    }
}

// Each row sets the gate's flag, asks the menu for the settings and then types its digits. With
// the flag on, the settings stay closed until the digits match: 123 leaves the gate up, 742 closes
// it and opens the settings.
TEST(ScreenSwitchTest, TheSettingsOpenBehindTheParentalGate) {
    struct Case {
        const char* what;
        bool gateOn;
        const char* digits;
        bool gateShown;
        bool settingsShown;
    } cases[] = {
        {"gate on, nothing pressed", true, "", true, false},
        {"gate on, a wrong code", true, "123", true, false},
        {"gate on, its code", true, "742", false, true},
        {"gate off: at once, no popup", false, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::Harness h(WithGraphics());
        Switching s(h);
        ASSERT_TRUE(s.loaded);
        s.Show({"Lobby"});
        // Must be set before ShowSettings(), which decides on the gate while it runs.
        Project::App::AppData::Instance()->IsParentalControl = c.gateOn;
        s.menu->ShowSettings();
        h.Step();
        // The popup is looked up in every row, also with the gate off: it is registered whether or
        // not it is showing.
        auto* gate = PopupManager::Instance()->GetRegisteredPopup<PopupParentalControlView>();
        ASSERT_NE(gate, nullptr);
        // An empty string presses nothing. Otherwise each character becomes its digit, so "742"
        // calls OnBtnNumber with 7, 4 and 2 in turn.
        for (const char* d = c.digits; *d; ++d)
            gate->OnBtnNumber(*d - '0');
        h.Step();
        EXPECT_EQ(gate->gameObject()->activeSelf(), c.gateShown);
        // The manager's own record has to agree with the state of the popup's object, not just one
        // of the two.
        EXPECT_EQ(PopupManager::Instance()->IsShowing(), c.gateShown);
        EXPECT_EQ(s.Child("Settings")->activeSelf(), c.settingsShown);
        EXPECT_TRUE(s.Child("Lobby")->activeSelf()) << "the lobby stays beneath";
        EXPECT_EQ(h.log().Count(LogLevel::Error), 0)
            << ::testing::PrintToString(h.log().Texts(LogLevel::Error));
    }
}
