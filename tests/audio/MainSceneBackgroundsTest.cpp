#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/startup/DontDestroyPreloader.h"
#include "painting/VV.h"
#include "platform/core/Resources.h"
#include "platform/testing/Harness.h"

using namespace Engine;

// The viewer of the app's first scene offers every background that ships, each once, and its
// background button steps through all of them and back to the first: none is left out of the
// list, and no entry names an object that is not there (a step that would show nothing).
TEST(MainSceneBackgrounds, TheViewerStepsThroughEveryShippedBackground) {
    Testing::HarnessOptions asTheApp;
    asTheApp.afterSceneLoad = {&Project::App::DontDestroyPreloader::Load};
    Testing::Harness h(asTheApp);
    ASSERT_NE(h.LoadScene("Scenes/Main"), nullptr) << h.lastError;
    h.Step();
    VV* vv = VV::Current();
    ASSERT_NE(vv, nullptr);

    std::set<std::string> shipped;
    for (const std::string& path : h.runtime().resources().List("Prefabs/Backgrounds", {".json"}))
        shipped.insert(path.substr(path.rfind('/') + 1));
    std::set<std::string> offered;
    for (const auto& background : vv->Backgrounds) {
        ASSERT_TRUE(background) << "an entry of the list names no object";
        EXPECT_TRUE(offered.insert(background->name()).second) << background->name() << " twice";
    }
    EXPECT_EQ(offered, shipped);

    vv->ShowBackground(0);
    std::set<std::string> seen;
    for (size_t step = 0; step < vv->Backgrounds.size(); ++step) {
        int active = 0;
        for (const auto& background : vv->Backgrounds)
            if (background->activeSelf()) {
                ++active;
                seen.insert(background->name());
            }
        EXPECT_EQ(active, 1) << "after " << step << " steps";
        vv->ChangeBackground();
    }
    EXPECT_EQ(seen, shipped);
    EXPECT_EQ(vv->curentBackground, 0) << "the last is followed by the first";
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}
