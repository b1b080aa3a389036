// The app run by a replay that checks it through `state` and `tap-on`, as scripts of whole runs
// do: the snapshot file is written whole with what the app has, and a target that is not there
// ends the run with status 2 and the file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "BrushlingRun.h"

using BrushlingCli::Brushling;
using BrushlingCli::BrushlingCommand;
using BrushlingCli::Outcome;
using BrushlingCli::ReadBytes;

TEST_F(BrushlingCommand, AReplayWritesTheStateOfTheApp) {
    std::ofstream(Path("state.replay")) << "wait 2\nstate " << Path("state.json") << "\n";
    Outcome run = Brushling(Headless() + " --size 320x200 --replay " + Path("state.replay"));
    ASSERT_EQ(run.status, 0) << run.output;
    const auto state = nlohmann::json::parse(ReadBytes(Path("state.json")));
    EXPECT_EQ(state["frame"], 4) << state.dump(1);  // the wait on frame 1, two idle, then this
    // The main scene starts on the loading screen, which has no controls.
    EXPECT_EQ(state["screens"], nlohmann::json::array({"MainMenuController"}));
    EXPECT_EQ(state["controls"], nlohmann::json::array());
    EXPECT_EQ(state["loading"]["active"], true) << state.dump(1);
    // The first start stores the shipped default settings, and no photo is taken yet.
    ASSERT_TRUE(state["volumes"].is_object()) << state.dump(1);
    for (const char* volume : {"music", "sound"}) {
        ASSERT_TRUE(state["volumes"][volume].is_number_integer()) << volume;
        EXPECT_GE(state["volumes"][volume], 0);
        EXPECT_LE(state["volumes"][volume], 100);
    }
    EXPECT_EQ(state["tutorial"]["IsTutorEnded"], false) << state.dump(1);
    EXPECT_EQ(state["photos"], 0);
    // No popup is open; nothing of a feature the run does not have.
    EXPECT_EQ(state["popups"], nlohmann::json::array()) << state.dump(1);
    EXPECT_FALSE(state.contains("character")) << state.dump(1);
}

TEST_F(BrushlingCommand, ATapOnATargetThatIsNotThereExitsWithItsLine) {
    struct Case {
        const char* target;
        const char* why;
    } cases[] = {
        {"@LobbyView.OnPlay", "no visible control is bound to LobbyView.OnPlay"},
        {"/Camera Pivot/Main Camera", "the object has no rectangle on screen"},
        {"/Canvas/Play", "no object at that path"},
        {"part:Hair", "no character is shown"},  // the viewer is there, nothing shown yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        std::ofstream(Path("tap.replay"))
            << "wait 1\nstate " << Path("before.json") << "\n\ntap-on " << c.target << "\nquit\n";
        Outcome run = Brushling(Headless() + " --size 320x200 --replay " + Path("tap.replay"));
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(Path("tap.replay") + ":4: 'tap-on " + c.target + "': " + c.why),
                  std::string::npos)
            << run.output;
        // What ran before the failing line still did.
        EXPECT_TRUE(std::filesystem::exists(Path("before.json")));
        std::filesystem::remove(Path("before.json"));
    }
}

TEST_F(BrushlingCommand, AStateThatCannotBeWrittenExitsWithAFailure) {
    const std::string unwritable = Path("no-such-folder/state.json");
    std::ofstream(Path("state.replay")) << "state " << unwritable << "\nwait 1\n";
    Outcome run = Brushling(Headless() + " --size 320x200 --replay " + Path("state.replay"));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("state: cannot write " + unwritable), std::string::npos)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(unwritable));
}
