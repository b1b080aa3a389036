// Runs that cannot do what they were asked: the exit status says so, and what they repeat of a
// bad replay file is safe to print.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BrushlingRun.h"

using BrushlingCli::Brushling;
using BrushlingCli::BrushlingCommand;
using BrushlingCli::Outcome;

TEST_F(BrushlingCommand, AScreenshotThatCannotBeWrittenExitsWithAFailure) {
    const std::string unwritable = Path("no-such-folder/shot.png");
    // Frames are asked for after the failed screenshot, so their success must not hide the failure
    // from the exit status.
    std::ofstream(Path("shot.replay")) << "wait 2\nscreenshot " << unwritable << "\nwait 2\n";
    // The replay command and the --screenshot flag are two ways to the same failure, and both have
    // to name the path.
    for (const std::string& args : {" --size 320x200 --replay " + Path("shot.replay"),
                                    " --size 320x200 --frames 3 --screenshot " + unwritable}) {
        Outcome run = Brushling(Headless() + args);
        EXPECT_EQ(run.status, 1) << args << "\n" << run.output;
        EXPECT_NE(run.output.find("screenshot: "), std::string::npos) << args << "\n" << run.output;
        EXPECT_NE(run.output.find(unwritable), std::string::npos) << args << "\n" << run.output;
        EXPECT_FALSE(std::filesystem::exists(unwritable));
    }
}

TEST_F(BrushlingCommand, ABinaryReplayIsRefusedInAShortPrintableLine) {
    // The literal is split because E is a hex digit: written as one piece, the escape would
    // swallow it and read 7FE.
    std::string bytes =
        "\x7F"
        "ELF\x02\x01\x01";
    // A mebibyte with no newline makes the whole file one line, so the message can stay under 400
    // bytes only by cutting what it quotes.
    bytes += std::string(1 << 20, '\x1B');
    std::ofstream(Path("binary.replay"), std::ios::binary) << bytes;
    Outcome run = Brushling(Headless() + " --replay " + Path("binary.replay"));
    EXPECT_EQ(run.status, 2) << run.output.substr(0, 300);
    // The expected text holds a backslash, an x and two digits, not the raw byte.
    EXPECT_NE(run.output.find(Path("binary.replay") + ":1: unknown command '\\x7FELF\\x02"),
              std::string::npos)
        << run.output.substr(0, 300);
    EXPECT_LT(run.output.size(), 400u) << run.output.substr(0, 300);
    EXPECT_EQ(run.output.find('\x1B'), std::string::npos) << run.output.substr(0, 300);
}
