#include <gtest/gtest.h>

#include "../platform/audio/AudioTestSupport.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/startup/DontDestroyPreloader.h"
#include "audio/ClickSounds.h"
#include "audio/SoundButton.h"
#include "audio/SoundController.h"
#include "data/PrefsData.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/storage/ObscuredPrefs.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/VisibleControls.h"

using namespace Engine;
using namespace Project::Core;

namespace {

// The visible, interactable control bound to `handler` (with `argument` when given).
std::optional<Rect> ControlRect(Testing::Harness& h, const std::string& handler,
                                const std::string& argument = "") {
    for (const UI::VisibleControl& c : UI::FindVisibleControls(h.runtime())) {
        if (!c.interactable) continue;
        for (const UI::ControlBinding& b : c.bindings)
            if (b.handler == handler &&
                (argument.empty() || (b.argument && *b.argument == argument)))
                return c.rect;
    }
    return std::nullopt;
}

// A child's tap on each kind of button of the app — the lobby's, the library's, the gallery's,
// the parental gate's — is answered by a click from the sound effects, which the effects volume
// silences while the music volume does not: the click goes through the mixer's effects group.
TEST(ClickSounds, EveryTapOnAMenuOrPopupButtonClicksThroughTheEffectsGroup) {
    struct Tap {
        const char* screen;
        const char* handler;
        const char* argument;
    };
    const Tap taps[] = {
        {"lobby", "LobbyController.OnBtnGallery", ""},
        {"gallery", "GalleryController.OnBtnBack", ""},
        {"lobby", "LobbyController.OnBtnStart", ""},
        {"library", "LibraryController.OnBtnBack", ""},
        {"lobby", "MainMenuController.ShowSettings", ""},
        {"popup", "PopupParentalControlView.OnBtnNumber", "7"},
        {"popup", "PopupParentalControlView.Close", ""},
    };
    for (int effects : {100, 0}) {
        Testing::HarnessOptions asTheApp;
        asTheApp.afterSceneLoad = {&Project::App::DontDestroyPreloader::Load};
        asTheApp.graphics = true;  // the popups blur what is behind them
        asTheApp.width = 640;
        asTheApp.height = 400;
        Testing::Harness h(asTheApp);
        if (!h.hasGraphics()) GTEST_SKIP() << "no headless GL";
        ObscuredPrefs::SetString(
            "Settings", "{\"Volume\": " + std::to_string(effects) + ", \"MusicVolume\": 0}");
        ObscuredPrefs::SetString("Tutorial", "{\"IsTutorEnded\": true}");
        ASSERT_TRUE(ObscuredPrefs::Save());
        ASSERT_NE(h.LoadScene("Scenes/Main"), nullptr) << h.lastError;
        AudioOutput& out = AudioOutput::Get();
        out.SetCapture(true);

        // Turned down, the first tap is enough to hear nothing.
        for (const Tap& tap : std::span(taps).first(effects > 0 ? std::size(taps) : 1)) {
            std::optional<Rect> rect;
            ASSERT_TRUE(h.StepUntil(
                [&] { return (rect = ControlRect(h, tap.handler, tap.argument)).has_value(); },
                400))
                << tap.handler;
            h.Steps(30);  // the screen's entrance settles
            rect = ControlRect(h, tap.handler, tap.argument);
            ASSERT_TRUE(rect) << tap.handler;
            out.TakeCapture();
            h.Tap(rect->center());
            h.Steps(6);
            const float peak = Peak(out.TakeCapture());
            if (effects > 0)
                EXPECT_GT(peak, 0.01f) << tap.screen << " " << tap.handler;
            else
                EXPECT_LT(peak, 1e-3f) << tap.screen << " " << tap.handler;
        }
    }
}

// Buttons under the component, shown or hidden, get its clips once; one with its own sound keeps
// it, one elsewhere is left alone, and a copy of a covered button made later clicks too.
TEST(ClickSounds, GivesTheButtonsUnderItTheirClickOnce) {
    Testing::Harness h;
    h.NewScene();
    PrefsData::Instance()->Settings().Volume = 100;
    h.Create("Sounds")->AddComponent<SoundController>();
    auto click = ConstantClip(0.1f, 0.5f);
    auto own = ConstantClip(0.3f, 0.5f);

    GameObject* canvas = h.Create("Canvas");
    auto makeButton = [&](const char* name, Transform* parent) {
        GameObject* o = h.Create(name);
        o->transform()->SetParent(parent);
        o->AddComponent<UI::Button>();
        return o;
    };
    GameObject* shown = makeButton("Shown", canvas->transform());
    GameObject* hidden = makeButton("Hidden", shown->transform());
    hidden->SetActive(false);
    GameObject* ownSound = makeButton("Own", canvas->transform());
    ownSound->AddComponent<SoundButton>()->clips = {own.get()};
    GameObject* elsewhere = makeButton("Elsewhere", nullptr);
    auto* sounds = canvas->AddComponent<ClickSounds>();
    sounds->clips = {click.get()};
    h.Step();  // Start

    for (GameObject* o : {shown, hidden}) {
        auto* sb = o->GetComponent<SoundButton>();
        ASSERT_NE(sb, nullptr) << o->name();
        EXPECT_EQ(sb->clips.size(), 1u);
    }
    EXPECT_EQ(ownSound->GetComponents<SoundButton>().size(), 1u);
    EXPECT_EQ(elsewhere->GetComponent<SoundButton>(), nullptr);
    EXPECT_EQ(sounds->Cover(), 0);  // nothing left to cover

    auto level = [&](GameObject* o) {
        o->GetComponent<UI::Button>()->Press();
        h.Step();
        const float l = Rms(AudioOutput::Get().lastBlock());
        h.Steps(40);
        return l;
    };
    EXPECT_NEAR(level(ownSound), 0.3f, 1e-4f);
    GameObject* copy = Instantiate(shown, canvas->transform());
    h.Step();
    EXPECT_EQ(copy->GetComponents<SoundButton>().size(), 1u);
    EXPECT_NEAR(level(copy), 0.1f, 1e-4f);
}

}  // namespace
