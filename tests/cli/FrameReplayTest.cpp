// The app as a child meets it, driven by the replays in tests/replays/frame on the main scene:
// the loading bar, the lobby, the library, a character in the viewer and back, and the settings
// behind the parental gate. Checked through the state snapshots the replays write.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "BrushlingRun.h"
#include "platform/core/Runtime.h"
#include "platform/storage/ObscuredStore.h"
#include "platform/testing/Harness.h"

using BrushlingCli::Brushling;
using BrushlingCli::BrushlingCommand;
using BrushlingCli::Outcome;
using BrushlingCli::ReadBytes;
using Json = nlohmann::json;

namespace {

class FrameReplay : public BrushlingCommand {
protected:
    // Plays tests/replays/frame/NAME.replay at 1280x800 from this test's folder, where the
    // replay writes its files.
    void Play(const std::string& name) {
        const std::string replay =
            Engine::Testing::Harness::FixturesDir() + "/../replays/frame/" + name + ".replay";
        Outcome run = Brushling(Headless() + " --size 1280x800 --replay " + replay,
                                "cd '" + Path("") + "' &&");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("rror"), std::string::npos) << run.output;
    }
    Json State(const std::string& file) {
        const std::string text = ReadBytes(Path(file));
        EXPECT_FALSE(text.empty()) << file;
        return text.empty() ? Json::object() : Json::parse(text);
    }
    // The controls of a snapshot bound to `handler`, in reading order.
    static std::vector<Json> Controls(const Json& state, const std::string& handler) {
        std::vector<Json> out;
        for (const Json& c : state["controls"])
            if (c["handler"] == handler) out.push_back(c);
        return out;
    }
    static Json Screens(std::initializer_list<const char*> names) {
        Json out = Json::array({"MainMenuController"});
        for (const char* n : names)
            out.push_back(n);
        return out;
    }
};

TEST_F(FrameReplay, AFirstStartLoadsThenLeadsThroughTheLibraryToTheFirstCharacterAndBack) {
    Play("first-run");
    const Json start = State("loading-start.json"), half = State("loading-half.json");
    EXPECT_EQ(start["screens"], Screens({}));
    EXPECT_EQ(start["loading"]["active"], true);
    EXPECT_EQ(half["loading"]["active"], true);
    EXPECT_GT(half["loading"]["progress"], start["loading"]["progress"]);
    EXPECT_LT(half["loading"]["progress"], 1);

    const Json lobby = State("lobby.json");
    EXPECT_EQ(lobby["screens"], Screens({"LobbyController"}));
    EXPECT_EQ(lobby["loading"], Json({{"active", false}}));
    EXPECT_FALSE(lobby.contains("character")) << "the viewer shows nothing behind the lobby";
    for (const char* handler : {"LobbyController.OnBtnStart", "LobbyController.OnBtnGallery",
                                "MainMenuController.ShowSettings"})
        EXPECT_EQ(Controls(lobby, handler).size(), 1u) << handler;

    // The tutorial: of the eight characters only the first can be opened, nor the gallery.
    const Json library = State("library.json");
    EXPECT_EQ(library["screens"], Screens({"LibraryController"}));
    const auto cards = Controls(library, "LibraryController.OnBtnCharacterSelect");
    ASSERT_GE(cards.size(), 3u) << "the cards in view";
    EXPECT_TRUE(cards[0]["interactable"]);
    for (size_t i = 1; i < cards.size(); ++i)
        EXPECT_FALSE(cards[i]["interactable"]) << i;
    EXPECT_FALSE(Controls(library, "LibraryController.OnBtnGallery").at(0)["interactable"]);
    EXPECT_TRUE(Controls(library, "LibraryController.OnBtnBack").at(0)["interactable"]);

    const Json painting = State("painting.json");
    EXPECT_EQ(painting["screens"], Screens({"PaintingController"}));
    EXPECT_EQ(painting["character"], "Fairy");
    EXPECT_EQ(painting["pose"], 1);

    const Json back = State("back-to-library.json");
    EXPECT_EQ(back["screens"], Screens({"LibraryController"}));
    EXPECT_FALSE(back.contains("character"));
    EXPECT_EQ(State("back-to-lobby.json")["screens"], Screens({"LobbyController"}));

    // The settings only after the gate's code; the lobby stays beneath them.
    const Json gate = State("gate.json");
    EXPECT_EQ(gate["popups"], Json::array({"PopupParentalControlView"}));
    EXPECT_EQ(gate["screens"], Screens({"LobbyController"}));
    const Json settings = State("settings.json");
    EXPECT_EQ(settings["popups"], Json::array());
    EXPECT_EQ(settings["screens"], Screens({"LobbyController", "SettingsController"}));
    EXPECT_EQ(State("lobby-again.json")["screens"], Screens({"LobbyController"}));
}

TEST_F(FrameReplay, AfterTheTutorialTheSecondCardOpensTheSecondPreset) {
    {
        // What the painting screen stores once a child has finished the tutorial, stored as
        // the app stores it (its key check names the app).
        Engine::Runtime::Options asTheApp;
        asTheApp.dataDir = Path("data");
        asTheApp.app.folderName = "brushling";
        Engine::Runtime runtime(asTheApp);
        Engine::ObscuredStore store(Path("data"));
        store.SetString("Tutorial", R"({"IsTutorEnded": true, "IsColor1Select": true,
            "IsColor2Select": true, "IsSwipeEnded": true, "IsChangeBackEnded": true})");
        ASSERT_TRUE(store.Save());
    }
    Play("returning");
    EXPECT_EQ(State("lobby.json")["screens"], Screens({"LobbyController"}));
    const Json library = State("library.json");
    EXPECT_EQ(library["tutorial"]["IsTutorEnded"], true) << library.dump(1);
    for (const Json& card : Controls(library, "LibraryController.OnBtnCharacterSelect"))
        EXPECT_TRUE(card["interactable"]) << card.dump();
    EXPECT_TRUE(Controls(library, "LibraryController.OnBtnGallery").at(0)["interactable"]);

    // The second preset: the Fairy waving (pose 3).
    const Json painting = State("painting.json");
    EXPECT_EQ(painting["screens"], Screens({"PaintingController"}));
    EXPECT_EQ(painting["character"], "Fairy");
    EXPECT_EQ(painting["pose"], 3);

    EXPECT_EQ(State("back-to-library.json")["screens"], Screens({"LibraryController"}));
    EXPECT_FALSE(State("back-to-library.json").contains("character"));
    EXPECT_EQ(State("back-to-lobby.json")["screens"], Screens({"LobbyController"}));
}

}  // namespace
