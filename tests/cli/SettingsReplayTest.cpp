// The parents' settings on the main scene, driven by the replays in tests/replays/settings from
// an empty data folder as a parent would: the gate's code, the language switch, the back key, and
// the music turned off for this run and the next. Checked through the state snapshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BrushlingRun.h"
#include "platform/testing/Harness.h"

using BrushlingCli::Brushling;
using BrushlingCli::BrushlingCommand;
using BrushlingCli::Outcome;
using BrushlingCli::ReadBytes;
using Json = nlohmann::json;

namespace {

class SettingsReplay : public BrushlingCommand {
protected:
    // Plays tests/replays/settings/NAME.replay at 1280x800 from this test's folder, where the
    // replay writes its files; every run of one test shares the data folder.
    void Play(const std::string& name, const std::string& env = "") {
        const std::string replay =
            Engine::Testing::Harness::FixturesDir() + "/../replays/settings/" + name + ".replay";
        Outcome run = Brushling(Headless() + " --size 1280x800 --replay " + replay,
                                "cd '" + Path("") + "' && " + env);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("rror"), std::string::npos) << run.output;
    }
    Json State(const std::string& file) {
        const std::string text = ReadBytes(Path(file));
        EXPECT_FALSE(text.empty()) << file;
        return text.empty() ? Json::object() : Json::parse(text);
    }
    // The visible texts are not in the snapshot; the handlers of the controls are.
    static std::vector<std::string> Handlers(const Json& state) {
        std::vector<std::string> out;
        for (const Json& c : state["controls"])
            if (c["interactable"] == true && c["handler"].is_string()) out.push_back(c["handler"]);
        return out;
    }
    static Json Screens(std::initializer_list<const char*> names) {
        Json out = Json::array({"MainMenuController"});
        for (const char* n : names)
            out.push_back(n);
        return out;
    }
};

TEST_F(SettingsReplay, TheGateLetsAParentInTheLanguageSwitchesAndTheBackKeyLeaves) {
    Play("open", "LANG=en_US.UTF-8");
    EXPECT_EQ(State("gate.json")["popups"], Json::array({"PopupParentalControlView"}));
    const Json closed = State("gate-closed.json");
    EXPECT_EQ(closed["popups"], Json::array()) << "the back key closed the gate";
    EXPECT_EQ(closed["screens"], Screens({"LobbyController"}));

    const Json english = State("english.json"), russian = State("russian.json");
    EXPECT_EQ(english["screens"], Screens({"LobbyController", "SettingsController"}));
    EXPECT_EQ(english["language"], "en");
    EXPECT_EQ(russian["language"], "ru");
    for (const char* handler :
         {"SettingsController.OnBtnBack", "SettingsController.OnVolumeValueChange",
          "SettingsController.OnMusicVolumeValueChange",
          "SettingsController.OnSensivityValueChange", "SettingsController.OnToggleNotification",
          "SettingsController.OnBtnChangeLang", "SettingsController.OnSendMail",
          "SocialSwitch.OnToggleSocialNetwork"}) {
        const auto handlers = Handlers(english);
        EXPECT_EQ(std::count(handlers.begin(), handlers.end(), handler), 1) << handler;
    }
    // A new record's values, and where a replay drags each slider.
    const Json& music = english["settings"]["sliders"]["music"];
    EXPECT_EQ(music["value"], english["volumes"]["music"]);
    EXPECT_EQ(english["settings"]["sliders"]["sound"]["value"], english["volumes"]["sound"]);
    EXPECT_LT(music["min"][0], music["max"][0]);
    EXPECT_EQ(music["min"][1], music["max"][1]);
    EXPECT_GT(music["min"][0], music["rect"][0]);

    const Json back = State("lobby-again.json");
    EXPECT_EQ(back["screens"], Screens({"LobbyController"}));
    EXPECT_EQ(back["language"], "ru") << "the language stays switched";
    EXPECT_FALSE(back.contains("settings"));
}

TEST_F(SettingsReplay, MusicTurnedOffIsStoredAndSilentInTheNextRun) {
    Play("music-off");
    const Json before = State("before.json"), off = State("music-off.json");
    EXPECT_GT(before["volumes"]["music"], 0);
    EXPECT_GT(before["mixer"]["music"], -80);
    EXPECT_EQ(off["volumes"]["music"], 0);
    EXPECT_EQ(off["settings"]["sliders"]["music"]["value"], 0);
    EXPECT_EQ(off["mixer"]["music"], -80);
    EXPECT_EQ(off["volumes"]["sound"], before["volumes"]["sound"]) << "the sounds untouched";

    Play("fresh-run");
    const Json lobby = State("lobby.json");
    EXPECT_EQ(lobby["volumes"]["music"], 0);
    EXPECT_EQ(lobby["mixer"]["music"], -80) << "silent from the start";
    EXPECT_EQ(lobby["mixer"]["sound"], before["mixer"]["sound"]);
    EXPECT_EQ(State("settings.json")["settings"]["sliders"]["music"]["value"], 0);
}

}  // namespace
