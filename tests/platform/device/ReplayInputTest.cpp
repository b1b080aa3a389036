// A replay's tap-on and state played into a run as the app plays them: the tap must land on the
// control it names (the script's top-left pixels and the screen's bottom-left ones meet here),
// and the snapshot must describe the screen the tap was made on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/RectTransform.h"
#include "platform/core/StateProviders.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/ReplayInput.h"
#include "platform/input/Input.h"
#include "platform/input/ReplayScript.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ReplayTools.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::TestControl;

namespace {

struct ReplayRun {
    Harness h;
    ReplayInput input{h.runtime()};
    std::optional<ReplayPlayer> player;
    bool written = true;

    explicit ReplayRun(Testing::HarnessOptions options) : h(options) {}
    // Plays `text` to its end (or its error), at most `maxFrames` frames.
    void Play(const std::string& text, int maxFrames = 20) {
        ReplayScript script;
        ReplayError err;
        ASSERT_TRUE(ParseReplay(text, "t.replay", &script, &err)) << err.text();
        player.emplace(std::move(script));
        h.runtime().beginFrameHook = [this] { player->BeginFrame(input); };
        h.runtime().endOfFrameHooks.push_back([this] { written = input.WriteStates() && written; });
        h.StepUntil([this] { return player->finished(); }, maxFrames);
    }
};

TEST(ReplayInputTest, TapOnPressesTheNamedControlAndStateDescribesTheScreen) {
    // Portrait, so that a coordinate left unflipped lands far from its control.
    Testing::HarnessOptions options;
    options.width = 450;
    options.height = 800;
    ReplayRun run(options);
    run.h.NewScene();
    GameObject* pad = GameObject::Create("Pad", GameObject::TransformKind::Rect);
    auto* padRect = static_cast<RectTransform*>(pad->transform());
    padRect->SetAnchorMin({0, 0});
    padRect->SetAnchorMax({1, 1});
    padRect->SetSizeDelta({0, 0});
    TestControl* top = TestControl::Make(pad, "Top", {10, 20}, {{"Pad.OnKey", "top"}});
    TestControl* low = TestControl::Make(pad, "Low", {10, 600}, {{"Pad.OnKey", "low"}}, true);
    UI::InstallReplayTools(run.h.runtime());

    const std::string state = run.h.dataDir() + "/state.json";
    // The input holds a finger's new press back a frame after its release: the wait lets the
    // last tap through.
    run.Play("tap-on @Pad.OnKey(low)\nstate " + state +
             "\ntap-on /Pad/Top\ntap-on @Pad.OnKey#2\nwait 2\n");
    ASSERT_EQ(run.player->error(), nullptr) << run.player->error()->text();
    EXPECT_EQ(top->presses, 1);
    EXPECT_EQ(low->presses, 2);

    std::ifstream file(state);
    std::stringstream text;
    text << file.rdbuf();
    const auto snapshot = StateProviders::Json::parse(text.str());
    EXPECT_EQ(snapshot["frame"], 2);  // the frame after the tap, where its release happens
    EXPECT_EQ(snapshot["controls"][1]["rect"], StateProviders::Json({340.0, 600.0, 100.0, 50.0}))
        << snapshot.dump(1);
    EXPECT_TRUE(run.written);
}

// What the buttons of the next test call.
class Tally : public Behaviour {
public:
    int total = 0;
    void Add(int amount) { total += amount; }
    template <class M>
    static void Methods(M& m) {
        m.Method("Add", &Tally::Add);
    }
};

TEST(ReplayInputTest, TapOnClicksARealButtonThroughTheEventSystem) {
    TypeRegistry::AddComponent<Tally>();
    Testing::HarnessOptions options;
    options.width = 450;
    options.height = 800;
    ReplayRun run(options);
    run.h.NewScene();
    Tally* tally = run.h.Create("Tally")->AddComponent<Tally>();
    GameObject* canvas = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    canvas->AddComponent<Canvas>();
    // Two buttons one above the other, adding 1 (the upper) and 2.
    for (int amount : {2, 1}) {
        GameObject* g =
            GameObject::Create("Add" + std::to_string(amount), GameObject::TransformKind::Rect);
        g->transform()->SetParent(canvas->transform(), false);
        auto* rect = static_cast<RectTransform*>(g->transform());
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta({200, 100});
        rect->SetAnchoredPosition({0, amount == 1 ? 200.0f : -200.0f});
        g->AddComponent<UI::Image>();
        const Json argument = amount;
        std::string error;
        ASSERT_TRUE(g->AddComponent<UI::Button>()->onClick.AddPersistentCall(
            tally->gameObject(), "Tally.Add", &argument, &error))
            << error;
    }
    UI::InstallReplayTools(run.h.runtime());
    run.Play("wait 1\ntap-on @Tally.Add(2)\nwait 1\ntap-on @Tally.Add\nwait 2\n");
    ASSERT_EQ(run.player->error(), nullptr) << run.player->error()->text();
    EXPECT_EQ(tally->total, 3);
}

TEST(ReplayInputTest, ATargetThatIsNotThereStopsTheReplayWithItsLine) {
    ReplayRun run({});
    run.h.NewScene();
    TestControl::Make(nullptr, "Only", {10, 20}, {{"Pad.OnKey", "1"}});
    UI::InstallReplayTools(run.h.runtime());
    run.Play("tap-on @Pad.OnKey\n# then one that is not there\ntap-on @Pad.OnKey#2\nwait 5\n");
    ASSERT_NE(run.player->error(), nullptr);
    EXPECT_EQ(run.player->error()->text(),
              "t.replay:3: 'tap-on @Pad.OnKey#2': only 1 visible, interactable control is bound "
              "to Pad.OnKey");
}

// Reads the wheel as the app does, once a frame.
class WheelReader : public Behaviour {
public:
    std::vector<float> seen;

protected:
    void Update() override { seen.push_back(Input::GetAxis("Mouse ScrollWheel")); }
};

TEST(ReplayInputTest, AWheelTurnReachesTheScrollAxisOnItsFrameOnly) {
    ReplayRun run({});
    run.h.NewScene();
    auto* reader = run.h.Create("Reader")->AddComponent<WheelReader>();
    run.Play("wheel 2\nwait 1\nwheel -1\n");
    // The axis reads a tenth a notch; the wait starts on the frame after the first turn.
    EXPECT_EQ(reader->seen, (std::vector<float>{0.2f, 0, 0, -0.1f}));
}

TEST(ReplayInputTest, AStateThatCannotBeWrittenIsLoggedAndReported) {
    ReplayRun run({});
    run.h.NewScene();
    const std::string path = run.h.dataDir() + "/no-such-folder/state.json";
    run.Play("state " + path + "\n");
    EXPECT_FALSE(run.written);
    const auto errors = run.h.log().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("state: cannot write " + path, 0), 0u) << errors[0];
}

}  // namespace
