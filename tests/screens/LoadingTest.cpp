// The loading phase of the main menu: the bar, its percentage, and the lobby once both the timed
// part and the photo store are done.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScreensTestSupport.h"
#include "photos/ScreenshotsController.h"
#include "platform/core/Resources.h"
#include "platform/render/Texture2D.h"
#include "screens/LoadingView.h"

using namespace Engine;
using Project::App::ScreenshotsController;
using Project::UI::LoadingView;
using ScreensTest::Screens;

namespace {

LoadingView* Loading() {
    return Screens::Child("Loading")->GetComponent<LoadingView>();
}
std::string PercentShown() {
    return Loading()->LoadingProgressBarText->text;
}

// `count` stored previews, named as the store names its photos.
void StorePreviews(ScreenshotsController* store, int count) {
    std::filesystem::create_directories(store->PathToPreviews());
    Texture2D texture(8, 6);
    const std::vector<uint8_t> jpeg = texture.EncodeToJPG(75);
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "Screenshot 05-01-2025-10-00-00-%03d.jpg", i);
        std::ofstream(store->PathToPreviews() + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    }
}

}  // namespace

TEST(LoadingViewTest, ShowsTheRoundedPercentageUnderTheBar) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0, " \u2022 0 % "},       {0.004f, " \u2022 0 % "},  {0.125f, " \u2022 12 % "},
        {0.375f, " \u2022 38 % "}, {0.994f, " \u2022 99 % "}, {0.625f, " \u2022 62 % "},
        {1, " \u2022 100 % "},     {1.5f, " \u2022 150 % "},  // not clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(LoadingView::PercentText(c.value), c.text);
    }
    Testing::Harness h;
    Screens s(h);
    ASSERT_TRUE(s.loaded);
    Loading()->UpdateProgressBar(0.375f);
    EXPECT_FLOAT_EQ(Loading()->LoadingProgressBar->fillAmount, 0.375f);
    EXPECT_EQ(PercentShown(), " \u2022 38 % ");
}

// The scene's two seconds end the loading in the frame that completes them, whatever the frame
// rate, when there is no photo to wait for.
TEST(MainMenuLoadingTest, TheLobbyShowsInTheFrameThatCompletesTheLoadingTime) {
    struct Case {
        double dt;
        int frames;
    } cases[] = {{0.25, 8}, {0.125, 16}, {1.0 / 32, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        Testing::Harness h;
        Screens s(h);
        ASSERT_TRUE(s.loaded);
        ScreenshotsController::Instance()->Load();
        ASSERT_FLOAT_EQ(s.menu->MaxFakeLoadTimeSec, 2);
        h.Step(c.dt);
        EXPECT_EQ(s.Shown(), std::vector<std::string>{"Loading"});
        h.Steps(c.frames - 2, c.dt);
        EXPECT_TRUE(s.menu->loading);
        EXPECT_EQ(s.Shown(), std::vector<std::string>{"Loading"});
        h.Step(c.dt);
        EXPECT_FALSE(s.menu->loading);
        EXPECT_EQ(s.Shown(), std::vector<std::string>{"Lobby"});
        EXPECT_FLOAT_EQ(s.menu->CurFakeTimeSec(), 0);
        EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
    }
}

TEST(MainMenuLoadingTest, WaitsForTheLastStoredPreviewAfterTheLoadingTime) {
    Testing::Harness h;
    Screens s(h);
    ASSERT_TRUE(s.loaded);
    ScreenshotsController* store = ScreenshotsController::Instance();
    StorePreviews(store, 12);  // read one a frame: more frames than the two seconds take
    store->Load();
    h.Steps(8, 0.25);
    ASSERT_LT(store->LoadingProgress(), 1);
    EXPECT_TRUE(s.menu->loading);
    EXPECT_EQ(s.Shown(), std::vector<std::string>{"Loading"});
    // The bar has followed the photos' share, drawn through the curve.
    const float p = store->LoadingProgress();
    EXPECT_EQ(PercentShown(), LoadingView::PercentText(s.menu->View()->FakeLoad.Evaluate(p)));
    ASSERT_TRUE(h.StepUntil([&] { return !s.menu->loading; }, 20, 0.25));
    EXPECT_FLOAT_EQ(store->LoadingProgress(), 1);
    EXPECT_EQ(s.Shown(), std::vector<std::string>{"Lobby"});
}

TEST(MainMenuLoadingTest, TheBarStartsAtNoughtAndFollowsTheCurve) {
    Testing::Harness h;
    Screens s(h);
    ASSERT_TRUE(s.loaded);
    ScreenshotsController::Instance()->Load();
    const AnimationCurve& curve = s.menu->View()->FakeLoad;
    ASSERT_GE(curve.keys().size(), 2u);
    h.Step(0);  // the first frame: no time has passed
    EXPECT_EQ(PercentShown(), " \u2022 0 % ");
    EXPECT_FLOAT_EQ(Loading()->LoadingProgressBar->fillAmount, 0);
    float before = 0;
    for (int frame = 1; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        h.Step(0.25);
        const float t = float(frame) * 0.25f / 2;
        EXPECT_NEAR(Loading()->LoadingProgressBar->fillAmount, curve.Evaluate(t), 1e-5f);
        EXPECT_EQ(PercentShown(), LoadingView::PercentText(curve.Evaluate(t)));
        // A bar that goes back would look broken.
        EXPECT_GT(Loading()->LoadingProgressBar->fillAmount, before);
        before = Loading()->LoadingProgressBar->fillAmount;
    }
    EXPECT_EQ(s.Shown(), std::vector<std::string>{"Loading"});
}

TEST(MainMenuLoadingTest, WithoutLoadingThereIsNoLoadingScreenAndNoLobby) {
    Testing::Harness h;
    Screens s(h);
    ASSERT_TRUE(s.loaded);
    ScreenshotsController::Instance()->Load();
    s.menu->loading = false;
    h.Steps(20, 0.25);
    EXPECT_TRUE(s.Shown().empty()) << s.Shown().size();
}

// In a window the scene's assets and the characters load behind the loading screen: the bar
// waits short of its end until they are in, and the lobby comes after them.
TEST(MainMenuLoadingTest, WaitsForTheDeferredLoadsAfterTheLoadingTime) {
    Testing::Harness h;
    Screens s(h);
    ASSERT_TRUE(s.loaded);
    ScreenshotsController::Instance()->Load();
    DeferredAssets& deferred = h.runtime().resources().deferred();
    bool ran = false;
    deferred.Queue([&] { ran = true; });
    h.Steps(12, 0.25);
    EXPECT_TRUE(s.menu->loading);
    EXPECT_EQ(s.Shown(), std::vector<std::string>{"Loading"});
    EXPECT_LT(Loading()->LoadingProgressBar->fillAmount, 1);
    EXPECT_GT(Loading()->LoadingProgressBar->fillAmount, 0.9f) << "the timed part is over";

    while (deferred.LoadNext()) {
    }
    ASSERT_TRUE(ran);
    h.Step(0.25);
    EXPECT_FALSE(s.menu->loading);
    EXPECT_EQ(s.Shown(), std::vector<std::string>{"Lobby"});
}
