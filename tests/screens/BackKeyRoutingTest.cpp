// The back key (Escape, the device's back button) on every screen of the main canvas, with no,
// one and two popups open: it closes the top popup, else goes back one screen, one step a press.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "photos/ScreenshotsController.h"
#include "platform/core/TypeName.h"
#include "screens/PopupScreenLimitView.h"
#include "ui/PopupManager.h"
#include "ui/PopupParentalControlView.h"

using namespace Engine;
using Project::UI::PopupManager;
using ScreensTest::Screens;
using Names = std::vector<std::string>;

namespace {

// The blurred backdrop that the popups lay behind themselves.
const char* kBackdrop = R"(
      {"name": "Backdrop", "components": [
        {"type": "RTManager", "blurMaterial": "asset:Materials/Blur", "blurIterations": 2}]},)";

Testing::HarnessOptions WithGraphics() {
    Testing::HarnessOptions options;
    options.graphics = true;
    options.width = 320;  // only what is open matters here, not how it looks
    options.height = 200;
    return options;
}

// The canvas without its loading phase, the photo store read (the gallery lists it).
struct MainScreens : Screens {
    explicit MainScreens(Testing::Harness& h) : Screens(h, kBackdrop) {
        if (!loaded) return;
        Project::App::ScreenshotsController::Instance()->Load();
        menu->loading = false;
        h.Step();
    }
    void Show(const Names& screens) {
        for (const char* name : {"Lobby", "Library", "Painting", "Gallery", "Settings", "Loading"})
            Child(name)->SetActive(std::find(screens.begin(), screens.end(), name) !=
                                   screens.end());
        h.Step();
    }
    // The first `count` of the limit notice and then the gate, opened in that order.
    void OpenPopups(int count) {
        auto* manager = PopupManager::Instance();
        Component* popups[] = {
            manager->GetRegisteredPopup<Project::UI::PopupScreenLimitView>(),
            manager->GetRegisteredPopup<Project::UI::PopupParentalControlView>()};
        for (int i = 0; i < count; ++i) {
            ASSERT_NE(popups[i], nullptr) << i;
            popups[i]->gameObject()->SetActive(true);
        }
        h.Step();
    }
    static Names Open() {
        Names out;
        for (auto* popup : PopupManager::Instance()->OpenPopups())
            out.push_back(BareName(DemangledName(typeid(*popup))));
        return out;
    }
    void Back() {
        h.PressKey(KeyCode::Escape);
        h.Step();
    }
};

}  // namespace

TEST(BackKey, ClosesTheTopPopupElseGoesBackOneScreen) {
    struct Case {
        Names before, after;  // the screens shown
    } cases[] = {
        {{"Loading"}, {"Loading"}},  // nothing to go back to, and the app stays
        {{"Lobby"}, {"Lobby"}},
        {{"Library"}, {"Lobby"}},
        {{"Painting"}, {"Library"}},
        {{"Lobby", "Gallery"}, {"Lobby"}},
        {{"Library", "Gallery"}, {"Library"}},
        {{"Lobby", "Settings"}, {"Lobby"}},
    };
    const Names noPopups, limit = {"PopupScreenLimitView"},
                          both = {"PopupScreenLimitView", "PopupParentalControlView"};
    for (const Case& c : cases) {
        for (int popups : {0, 1, 2}) {
            SCOPED_TRACE(::testing::PrintToString(c.before) + " with " + std::to_string(popups) +
                         " popup(s)");
            Testing::Harness h(WithGraphics());
            MainScreens s(h);
            ASSERT_TRUE(s.loaded);
            s.Show(c.before);
            s.OpenPopups(popups);
            ASSERT_EQ(MainScreens::Open().size(), size_t(popups));

            // Each press takes one step back: the popups first, the top one first, and the screen
            // beneath does not react to the press that closed a popup.
            if (popups == 2) {
                s.Back();
                EXPECT_EQ(MainScreens::Open(), limit);
                EXPECT_EQ(s.Shown(), c.before);
            }
            if (popups >= 1) {
                s.Back();
                EXPECT_EQ(MainScreens::Open(), noPopups);
                EXPECT_EQ(s.Shown(), c.before);
            }
            s.Back();
            EXPECT_EQ(s.Shown(), c.after);
            EXPECT_EQ(MainScreens::Open(), noPopups);
            EXPECT_EQ(h.log().Count(LogLevel::Error), 0)
                << ::testing::PrintToString(h.log().Texts(LogLevel::Error));
        }
    }
}

TEST(BackKey, TwoPressesLeaveTheGalleryThenTheLibrary) {
    Testing::Harness h(WithGraphics());
    MainScreens s(h);
    ASSERT_TRUE(s.loaded);
    s.Show({"Library", "Gallery"});
    s.Back();
    EXPECT_EQ(s.Shown(), Names{"Library"});
    s.Back();
    EXPECT_EQ(s.Shown(), Names{"Lobby"});
    s.Back();
    EXPECT_EQ(s.Shown(), Names{"Lobby"}) << "the lobby is where it stops";
}

TEST(BackKey, ItIsHeardOnTheFrameItGoesDownOnly) {
    Testing::Harness h(WithGraphics());
    MainScreens s(h);
    ASSERT_TRUE(s.loaded);
    s.Show({"Library"});
    h.KeyDown(KeyCode::Escape);
    h.Steps(5);  // held down
    EXPECT_EQ(s.Shown(), Names{"Lobby"});
    s.Show({"Library"});
    h.Steps(5);
    h.KeyUp(KeyCode::Escape);
    h.Step();
    EXPECT_EQ(s.Shown(), Names{"Library"}) << "holding or releasing the key is no press";
}
