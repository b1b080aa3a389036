// The executable as shipped: its debug console takes a replay's lines, and with the parents'
// switch for the network off the internet service does not exist, so its command is unknown.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "BrushlingRun.h"

using BrushlingCli::Brushling;
using BrushlingCli::BrushlingCommand;
using BrushlingCli::Outcome;
using BrushlingCli::ReadBytes;
using Json = nlohmann::json;

TEST_F(BrushlingCommand, TheDebugConsoleRunsReplayLinesAndTheInternetServiceStaysAway) {
    // The first snapshot is taken before a console line has run and the second after two of them,
    // so the console entry must be missing from one and present in the other.
    std::ofstream(Path("console.replay")) << "wait 20\n"
                                             "state closed.json\n"
                                             "wait 1\n"
                                             "console help\n"
                                             "console showInternetStatus 1\n"
                                             "state open.json\n"
                                             "wait 1\n"
                                             "quit\n";
    // The second argument goes in front of the executable, so a cd works there; the replay and its
    // snapshots are named relative to the test's folder.
    Outcome run = Brushling(Headless() + " --size 1280x800 --replay console.replay",
                            "cd '" + Path("") + "' &&");
    ASSERT_EQ(run.status, 0) << run.output;
    // With exceptions off, a missing or broken snapshot parses to a discarded value, which fails
    // the is_object check and prints the run's output.
    const Json closed = Json::parse(ReadBytes(Path("closed.json")), nullptr, false);
    const Json open = Json::parse(ReadBytes(Path("open.json")), nullptr, false);
    ASSERT_TRUE(closed.is_object() && open.is_object()) << run.output;
    EXPECT_FALSE(closed.contains("console"));
    EXPECT_FALSE(closed.contains("internet"));
    EXPECT_FALSE(open.contains("internet"));
    EXPECT_EQ(open["console"]["input"], "");
    // Help lists itself alone, so the network command is not even registered. The comparison is
    // exact: a new command that help shows has to be added here.
    EXPECT_EQ(
        open["console"]["lines"],
        Json::array({"> help", "help - The commands and what they do", "> showInternetStatus 1",
                     "Unknown command \"showInternetStatus\"; type help for the list"}));
}
