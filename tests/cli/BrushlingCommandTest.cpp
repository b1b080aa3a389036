// Black-box runs of the `brushling` executable: flags, exit statuses, screenshots and replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "BrushlingRun.h"
#include "platform/render/PngCodec.h"

namespace fs = std::filesystem;
using BrushlingCli::Brushling;
using BrushlingCli::BrushlingCommand;
using BrushlingCli::Outcome;
using BrushlingCli::ReadBytes;

// Both runs use the same fixed time step and the same data folder, so the second starts from
// whatever the first stored and must still give identical bytes. With no --size, the picture has
// the default 1280x800.
TEST_F(BrushlingCommand, ScreenshotOfTheMainSceneIsTheSameEveryRun) {
    Outcome first = Brushling(Headless() + " --frames 60 --screenshot " + Path("a.png"));
    Outcome second = Brushling(Headless() + " --frames 60 --screenshot " + Path("b.png"));
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;
    Engine::Image image;
    std::string error;
    ASSERT_TRUE(Engine::ReadPng(Path("a.png"), &image, &error)) << error;
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 800);
    EXPECT_EQ(ReadBytes(Path("a.png")), ReadBytes(Path("b.png")));
}

TEST_F(BrushlingCommand, ReplayDrivesTheAppAndWritesItsScreenshots) {
    // Covers a comment on its own line, one after a command, and a screenshot in mid-run with
    // frames still to come after it.
    std::ofstream(Path("demo.replay")) << "# a short visit\n"
                                          "wait 3\n"
                                          "tap 640 400   # the placeholder\n"
                                          "drag 100 100 300 120 5\n"
                                          "key Escape\n"
                                          "screenshot "
                                       << Path("shot.png")
                                       << "\n"
                                          "wait 2\n";
    // No --frames is given: the replay decides how long the run lasts.
    Outcome run = Brushling(Headless() + " --size 640x400 --replay " + Path("demo.replay"));
    ASSERT_EQ(run.status, 0) << run.output;
    Engine::Image image;
    std::string error;
    ASSERT_TRUE(Engine::ReadPng(Path("shot.png"), &image, &error)) << error;
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 400);
}

// Status 2 stands for a command line or replay that is not accepted, and 1 for a scene that cannot
// be loaded.
TEST_F(BrushlingCommand, FailuresExitWithTheirStatusAndSayWhy) {
    std::ofstream(Path("bad.replay")) << "wait 1\ntap 10\n";
    struct Case {
        std::string args;
        int status;
        std::string says;
    } cases[] = {
        {"--replay " + Path("bad.replay"), 2, Path("bad.replay") + ":2:"},
        {"--replay " + Path("missing.replay"), 2, "missing.replay"},
        {"--scene Scenes/Nowhere --frames 1", 1, "Scenes/Nowhere"},
        {"--frames -3", 2, "--frames"},
        {"--no-such-flag", 2, "--no-such-flag"},
    };
    for (const Case& c : cases) {
        Outcome run = Brushling(Headless() + " " + c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    }
}

TEST_F(BrushlingCommand, WithoutADisplayItAsksForHeadless) {
    // Headless() is not used because it would add the very flag the message has to ask for.
    // Unsetting the display variables makes the outcome the same on a desktop as on a machine with
    // no screen.
    Outcome run = Brushling("--frames 1 --data-dir " + Path("data"),
                            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    // One newline means one line: the hint has to stand alone, with no other output around it.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

TEST_F(BrushlingCommand, HelpListsEveryFlag) {
    Outcome run = Brushling("--help");
    EXPECT_EQ(run.status, 0);
    // This list is kept by hand: a new flag is not covered until it is added here.
    for (const char* flag : {"--headless", "--frames", "--fixed-dt", "--screenshot", "--data-dir",
                             "--size", "--dpi", "--scene", "--replay"})
        EXPECT_NE(run.output.find(flag), std::string::npos) << flag;
}
