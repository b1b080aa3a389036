// The widget showcase played by its replays (tests/replays/showcase) inside a harness, where the
// labels the replays change can be read: the screenshots of the executable's runs show them, and
// this says what they read.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/StringFormat.h"
#include "platform/device/ReplayInput.h"
#include "platform/device/SystemLanguage.h"
#include "platform/input/ReplayScript.h"
#include "platform/testing/Harness.h"
#include "platform/ui/ReplayTools.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/PopupManager.h"
#include "ui/PopupParentalControlView.h"

using namespace Engine;

namespace {

struct ShowcaseRun {
    Testing::Harness h;
    ReplayInput input{h.runtime()};
    std::optional<ReplayPlayer> player;

    ShowcaseRun() : h(Options()) {
        SystemLanguage::SetOverrideForTests("en-US");
        EXPECT_NE(h.LoadScene("Scenes/UiShowcase"), nullptr) << h.lastError;
        UI::InstallReplayTools(h.runtime());
    }
    static Testing::HarnessOptions Options() {
        Testing::HarnessOptions options;  // 1280x800, as the replays are written for
        options.graphics = true;          // the gate's backdrop is a capture of the frame
        return options;
    }

    // Plays the replay's taps, drags and keys; its screenshots and snapshots are for the
    // executable's runs and are left out here.
    void Play(const std::string& name) {
        ReplayScript script;
        ReplayError err;
        const std::string path =
            Testing::Harness::FixturesDir() + "/../replays/showcase/" + name + ".replay";
        ASSERT_TRUE(LoadReplayFile(path, &script, &err)) << err.text();
        std::erase_if(script.commands, [](const ReplayCommand& c) {
            return c.kind == ReplayCommand::Kind::Screenshot ||
                   c.kind == ReplayCommand::Kind::State;
        });
        player.emplace(std::move(script));
        h.runtime().beginFrameHook = [this] { player->BeginFrame(input); };
        ASSERT_TRUE(h.StepUntil([this] { return player->finished(); }, 600));
        ASSERT_EQ(player->error(), nullptr) << player->error()->text();
        h.Step();
    }

    static std::string TextAt(const std::string& path) {
        GameObject* object = GameObject::Find(path);
        EXPECT_NE(object, nullptr) << path;
        UI::Text* text = object ? object->GetComponent<UI::Text>() : nullptr;
        EXPECT_NE(text, nullptr) << path;
        return text ? text->text : "";
    }
};

TEST(ShowcaseSceneTest, TheCountingButtonReadsThreeAfterThreeTaps) {
    ShowcaseRun run;
    const std::string label = "Canvas/Cards/Counter/CountButton/Caption";
    run.h.Step();
    EXPECT_EQ(ShowcaseRun::TextAt(label), "0");
    run.Play("counter");
    EXPECT_EQ(ShowcaseRun::TextAt(label), "3");
}

TEST(ShowcaseSceneTest, TheThirdToggleTappedIsTheOneOn) {
    ShowcaseRun run;
    run.Play("toggles");
    std::vector<std::string> on;
    for (const char* name : {"Toggle1", "Toggle2", "Toggle3"})
        if (GameObject::Find(std::string("Canvas/Cards/Choices/") + name)
                ->GetComponent<UI::Toggle>()
                ->isOn())
            on.push_back(name);
    EXPECT_EQ(on, std::vector<std::string>{"Toggle3"});
}

TEST(ShowcaseSceneTest, TheSlidersLabelShowsItsDraggedValue) {
    ShowcaseRun run;
    run.h.Step();
    EXPECT_EQ(ShowcaseRun::TextAt("Canvas/Cards/Volume/Value"), "0.50");
    run.Play("slider");
    const float value =
        GameObject::Find("Canvas/Cards/Volume/Slider")->GetComponent<UI::Slider>()->value();
    EXPECT_GT(value, 0.8f);  // dragged 80 of the track's 204 pixels to the right of the middle
    EXPECT_EQ(ShowcaseRun::TextAt("Canvas/Cards/Volume/Value"), StringFormat("{0:F2}", value));
}

TEST(ShowcaseSceneTest, TheGateReadsItsCodeInWordsAndItsCodeUnlocks) {
    ShowcaseRun run;
    run.Play("popups");
    // The gate is closed by now, and keeps what it showed.
    auto* gate = Project::UI::PopupManager::Instance()
                     ->GetRegisteredPopup<Project::UI::PopupParentalControlView>();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->NumbersText);
    EXPECT_EQ(gate->NumbersText->text, "seven, four, two");
    EXPECT_EQ(ShowcaseRun::TextAt("Canvas/Cards/Popups/Status"), "unlocked");
    // The back key closed both popups at the end.
    EXPECT_FALSE(Project::UI::PopupManager::Instance()->IsShowing());
}

}  // namespace
