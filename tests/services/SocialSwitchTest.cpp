// The parents' switch as its prefab, on a canvas of its own: off as it ships, a tap turns the
// network on (and starts the internet service), another turns it off again, and what is stored
// is what the next showing shows.
#include "services/SocialSwitch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ServicesTestSupport.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/device/SystemLanguage.h"
#include "platform/render/PngCodec.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace ServicesTesting;
using Project::Services::SocialSwitch;
namespace NetworkPermission = Project::Services::NetworkPermission;

namespace {

// The object names matter: SwitchScreen looks the prefab up by the path
// Canvas/ExtraToggles/SocialSwitch.
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "components": [{"type": "Camera", "backgroundColor": [0.8, 0.88, 0.98, 1]}]},
  {"name": "Canvas", "rect": {},
   "components": [{"type": "Canvas"},
                  {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 800],
                   "screenMatchMode": 0, "matchWidthOrHeight": 0.5}],
   "children": [{"name": "ExtraToggles", "rect": {"sizeDelta": [640, 96]},
                 "children": [{"prefab": "Prefabs/Screens/SocialSwitch"}]}]}
]})";

// Loads the scene into the caller's harness and finds the switch in it. It keeps only a reference,
// so the harness must outlive it. Both pointers stay null if the prefab is not found, which is why
// the tests assert them before the first tap.
struct SwitchScreen {
    Engine::Testing::Harness& h;
    SocialSwitch* socialSwitch = nullptr;
    Engine::UI::Toggle* toggle = nullptr;

    explicit SwitchScreen(Engine::Testing::Harness& h, const std::string& language = "en-US")
        : h(h) {
        // Set before the scene loads, so that the label is in this language from its first
        // showing.
        Engine::SystemLanguage::SetOverrideForTests(language);
        h.NewScene();
        std::string error;
        EXPECT_TRUE(Engine::SceneLoader::LoadText(kScene, "SwitchScene",
                                                  Engine::SceneManager::GetActiveScene(), &error))
            << error;
        h.Steps(3);
        Engine::GameObject* root = Engine::GameObject::Find("Canvas/ExtraToggles/SocialSwitch");
        if (!root) return;
        socialSwitch = root->GetComponent<SocialSwitch>();
        toggle =
            root->transform()->Find("Toggle")->gameObject()->GetComponent<Engine::UI::Toggle>();
    }
    std::string Label() const {
        auto* text = Engine::GameObject::Find("Canvas/ExtraToggles/SocialSwitch/Label")
                         ->GetComponent<Engine::UI::Text>();
        return text ? text->text : "";
    }
    // A tap at the toggle's centre, as a parent's finger.
    void Tap() {
        // The centre is worked out from the rectangle on screen: x 100 and width 40 give 120. A
        // failed assertion leaves only this method, not the test that called it.
        Engine::Rect r;
        ASSERT_TRUE(toggle->ControlScreenRect(&r));
        h.Tap(Engine::Vector2(r.x + r.width / 2, r.y + r.height / 2));
        // One more frame, so that the tap has taken effect when the caller looks.
        h.Step();
    }
    // Writes a picture only when UI_SHOTS_DIR is set. The write's result is not checked, so it has
    // no say in whether a test passes.
    void Shot(const std::string& name) const {
        if (const char* folder = std::getenv("UI_SHOTS_DIR")) {
            std::string error;
            Engine::WritePng(h.Capture(), std::string(folder) + "/" + name, &error);
        }
    }
};

// Graphics are switched on because Shot captures the drawn frame.
Engine::Testing::HarnessOptions WithGraphics() {
    Engine::Testing::HarnessOptions options;
    options.graphics = true;
    return options;
}

}  // namespace

TEST(SocialSwitch, ATapTurnsTheNetworkOnAndAnotherOff) {
    Engine::Testing::Harness h(WithGraphics());
    LoopbackServer server;
    // Written before the tap that starts the service, so that its probes stay on this machine.
    KeepProbeAddresses(h, server.Url());
    SwitchScreen screen(h);
    ASSERT_NE(screen.socialSwitch, nullptr);
    ASSERT_NE(screen.toggle, nullptr);
    EXPECT_EQ(screen.Label(), "Social network");
    EXPECT_FALSE(screen.toggle->isOn());
    EXPECT_FALSE(NetworkPermission::IsGranted());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(NetworkPermission::kKey));  // showing stores nothing
    EXPECT_FALSE(CheckInternetService::IsAlive());
    screen.Shot("social_switch_off.png");

    screen.Tap();
    EXPECT_TRUE(screen.toggle->isOn());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(NetworkPermission::kKey), 1);
    EXPECT_TRUE(CheckInternetService::IsAlive());
    EXPECT_TRUE(Engine::DebugConsole::Of(h.runtime()).HasCommand("showInternetStatus"));
    screen.Shot("social_switch_on.png");

    screen.Tap();
    EXPECT_FALSE(screen.toggle->isOn());
    // The default of -1 shows that off was stored as 0 and the key was not merely removed.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(NetworkPermission::kKey, -1), 0);
    // The service ends with the next frame, not within the tap.
    h.Step();
    EXPECT_FALSE(CheckInternetService::IsAlive());
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Error), 0);
}

TEST(SocialSwitch, EachShowingShowsWhatIsStored) {
    Engine::Testing::Harness h(WithGraphics());
    // Stored before the scene loads, so the toggle can be on only because it read the setting.
    Engine::PlayerPrefs::SetInt(NetworkPermission::kKey, 1);
    SwitchScreen screen(h, "ru-RU");
    ASSERT_NE(screen.toggle, nullptr);
    EXPECT_TRUE(screen.toggle->isOn());
    EXPECT_EQ(screen.Label(), "Социальная сеть");
    screen.Shot("social_switch_ru.png");

    Engine::GameObject* row = screen.socialSwitch->gameObject();
    // The row is hidden while the permission changes, so the switch has to pick the new value up
    // when it is shown again.
    row->SetActive(false);
    NetworkPermission::SetGranted(false);
    row->SetActive(true);
    // No frame is stepped since the row came back, so the toggle must already be refreshed by
    // SetActive(true) itself.
    EXPECT_FALSE(screen.toggle->isOn());
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Error), 0);
}
