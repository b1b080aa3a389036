// The whole app, from its first frame to a painting and a photo and on to the grown-ups'
// settings, played with the loopback server as every address it probes: with the parents'
// switch off (as it ships) not one connection is made; with it on, the internet service probes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ServicesTestSupport.h"
#include "app/startup/DontDestroyPreloader.h"
#include "photos/ScreenshotsController.h"
#include "platform/core/StateProviders.h"
#include "platform/device/ReplayInput.h"
#include "platform/device/SystemLanguage.h"
#include "platform/input/ReplayScript.h"
#include "platform/render/Camera.h"
#include "platform/ui/ReplayTools.h"
#include "services/NetworkPermission.h"

using namespace ServicesTesting;
using Project::App::ScreenshotsController;
namespace NetworkPermission = Project::Services::NetworkPermission;

namespace {

// A child's start: the loading bar, the lobby, the library, the first character in the viewer.
const char* kToThePainting = R"(
wait 140
tap-on @LobbyController.OnBtnStart
wait 45
tap-on @LibraryController.OnBtnCharacterSelect#1
wait 60
)";
// Back to the lobby and into the settings through the gate.
const char* kToTheSettings = R"(
tap-on @PaintingController.OnBtnMenu(true)
wait 30
tap-on @LibraryController.OnBtnBack
wait 30
tap-on @MainMenuController.ShowSettings
wait 10
tap-on @PopupParentalControlView.OnBtnNumber(7)
tap-on @PopupParentalControlView.OnBtnNumber(4)
tap-on @PopupParentalControlView.OnBtnNumber(2)
wait 10
tap-on @SettingsController.OnBtnBack
wait 10
)";

struct AppRun {
    LoopbackServer server;
    std::optional<Engine::Testing::Harness> h;
    std::optional<Engine::ReplayInput> input;
    std::optional<Engine::ReplayPlayer> player;

    explicit AppRun(bool granted) {
        Engine::Testing::HarnessOptions options;
        options.graphics = true;  // photos are captures of the frame
        // Taps find their controls by what they call, at any size: a small frame draws quickly.
        options.width = 640;
        options.height = 400;
        options.afterSceneLoad = {
            &Project::App::DontDestroyPreloader::Load,
            [] { Engine::UI::InstallReplayTools(Engine::Runtime::Current()); },
            &NetworkPermission::StartServicesIfGranted};
        h.emplace(options);
        Engine::SystemLanguage::SetOverrideForTests("en-US");
        Engine::Network::SetReachabilityOverride(
            Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        if (granted) Engine::PlayerPrefs::SetInt(NetworkPermission::kKey, 1);
        KeepProbeAddresses(
            *h, Join({server.Url("/1"), server.Url("/2"), server.Url("/3"), server.Url("/4")}));
        input.emplace(h->runtime());
        EXPECT_NE(h->LoadScene("Scenes/Main"), nullptr) << h->lastError;
    }

    void Play(const std::string& text) {
        Engine::ReplayScript script;
        Engine::ReplayError error;
        ASSERT_TRUE(Engine::ParseReplay(text, "app.replay", &script, &error)) << error.text();
        player.emplace(std::move(script));
        h->runtime().beginFrameHook = [this] { player->BeginFrame(*input); };
        ASSERT_TRUE(RunUntil(*h, [this] { return player->finished(); }, 900, {&server}));
        ASSERT_EQ(player->error(), nullptr) << player->error()->text();
        h->runtime().beginFrameHook = nullptr;
    }

    void TakePhoto() {
        bool taken = false;
        std::vector<Engine::Ref<Engine::Camera>> cams;
        if (Engine::Camera* main = Engine::Camera::main()) cams.emplace_back(main);
        ScreenshotsController::Instance()->TakeScreenshot(
            cams, [&](const std::string&, std::unique_ptr<Engine::Texture2D>) { taken = true; });
        ASSERT_TRUE(RunUntil(*h, [&] { return taken; }, 30, {&server}));
    }
};

// The whole path with the switch as `granted` says; the connections the server counted.
void PlayTheApp(bool granted) {
    AppRun run(granted);
    ASSERT_NO_FATAL_FAILURE(run.Play(kToThePainting));
    ASSERT_NO_FATAL_FAILURE(run.TakePhoto());
    ASSERT_NO_FATAL_FAILURE(run.Play(kToTheSettings));
    EXPECT_EQ(ScreenshotsController::Instance()->Previews().size(), 1u);
    Serve(*run.h, 60, {&run.server});
    EXPECT_EQ(CheckInternetService::IsAlive(), granted);
    const auto state = Engine::StateProviders::Of(run.h->runtime()).Snapshot(0);
    EXPECT_EQ(state.contains("internet"), granted);
    if (granted) {
        EXPECT_GT(run.server.connections(), 0);
        EXPECT_TRUE(CheckInternetService::Instance()->IsInternetAvailable());
        EXPECT_EQ(state["internet"]["available"], true);
    } else {
        EXPECT_EQ(run.server.connections(), 0);
    }
}

}  // namespace

TEST(NoTrafficReplay, AsShippedTheAppConnectsNowhere) {
    PlayTheApp(false);
}

// The same path shows that the counting works: switched on, the service's probes arrive.
TEST(NoTrafficReplay, SwitchedOnTheInternetServiceProbes) {
    PlayTheApp(true);
}
