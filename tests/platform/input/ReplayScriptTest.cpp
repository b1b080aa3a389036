/*
 * Pins down the replay text format through ParseReplay, and the same parsing from disk through
 * LoadReplayFile. One table lists single lines with every field of the command they must give.
 * Another lists faulty scripts with the line and part of the message that must be reported. The
 * other tests cover line numbering across comments and blanks, and what loading does with a bad, a
 * good and an absent file. Success fills the ReplayScript, failure the ReplayError.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/input/ReplayScript.h"

using Engine::ReplayCommand;
using Engine::ReplayError;
using Engine::ReplayScript;
using Kind = ReplayCommand::Kind;

namespace {

// Every field is compared for every line, so a command must also leave the fields it doesn't use
// at zero or empty.
TEST(ReplayParseTest, GoodLines) {
    // The columns follow the fields of ReplayCommand, some of which serve several kinds: `frames`
    // holds the length of a wait and the steps of a drag, and `x` also carries the notches of a
    // wheel turn.
    struct Case {
        const char* line;
        Kind kind;
        int id, frames;
        float x, y, toX, toY;
        const char* text;
    };
    // A # starts a comment only at the start of a line or after white space: "shots/a#1.png" stays
    // whole, while "first shot.png  # keep" loses the comment and the blanks before it. Blanks
    // inside a path, target or console line are kept. "quit\r" stands for a line from a file with
    // CRLF endings.
    const Case cases[] = {
        {"wait 3", Kind::Wait, 0, 3, 0, 0, 0, 0, ""},
        {"wait 0", Kind::Wait, 0, 0, 0, 0, 0, 0, ""},
        {"tap 10 20.5", Kind::Tap, 0, 0, 10, 20.5f, 0, 0, ""},
        {"  tap\t1 2   # trailing comment", Kind::Tap, 0, 0, 1, 2, 0, 0, ""},
        {"touch-down 2 5 6", Kind::TouchDown, 2, 0, 5, 6, 0, 0, ""},
        {"drag 0 0 30 40 3", Kind::Drag, 0, 3, 0, 0, 30, 40, ""},
        {"key Escape", Kind::Key, 0, 0, 0, 0, 0, 0, "Escape"},
        {"key A", Kind::Key, 0, 0, 0, 0, 0, 0, "A"},
        {"screenshot out/first shot.png  # keep", Kind::Screenshot, 0, 0, 0, 0, 0, 0,
         "out/first shot.png"},
        {"quit\r", Kind::Quit, 0, 0, 0, 0, 0, 0, ""},
        {"screenshot shots/a#1.png", Kind::Screenshot, 0, 0, 0, 0, 0, 0, "shots/a#1.png"},
        {"tap-on @LobbyView.OnPlay", Kind::TapOn, 0, 0, 0, 0, 0, 0, "@LobbyView.OnPlay"},
        {"tap-on @PopupParentalControlView.OnBtnNumber#12 # the twelfth", Kind::TapOn, 0, 0, 0, 0,
         0, 0, "@PopupParentalControlView.OnBtnNumber#12"},
        {"tap-on @Gate.OnKey(7)", Kind::TapOn, 0, 0, 0, 0, 0, 0, "@Gate.OnKey(7)"},
        {"tap-on @Menu.Open(two words)", Kind::TapOn, 0, 0, 0, 0, 0, 0, "@Menu.Open(two words)"},
        {"tap-on @Menu.Open()", Kind::TapOn, 0, 0, 0, 0, 0, 0, "@Menu.Open()"},
        {"tap-on /Canvas/Panel/Play Button", Kind::TapOn, 0, 0, 0, 0, 0, 0,
         "/Canvas/Panel/Play Button"},
        {"tap-on part:Hair", Kind::TapOn, 0, 0, 0, 0, 0, 0, "part:Hair"},
        {"wheel 2", Kind::Wheel, 0, 0, 2, 0, 0, 0, ""},
        {"wheel -1.5  # back", Kind::Wheel, 0, 0, -1.5f, 0, 0, 0, ""},
        {"state out/state 1.json  # after the tap", Kind::State, 0, 0, 0, 0, 0, 0,
         "out/state 1.json"},
        {"console  showInternetStatus 1  # status on", Kind::Console, 0, 0, 0, 0, 0, 0,
         "showInternetStatus 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ReplayScript script;
        ReplayError err;
        ASSERT_TRUE(Engine::ParseReplay(c.line, "good.replay", &script, &err)) << err.text();
        // ASSERT, since indexing an empty list below would be undefined.
        ASSERT_EQ(script.commands.size(), 1u);
        const ReplayCommand& cmd = script.commands[0];
        EXPECT_EQ(cmd.kind, c.kind);
        EXPECT_EQ(cmd.line, 1);
        EXPECT_EQ(cmd.id, c.id);
        EXPECT_EQ(cmd.frames, c.frames);
        EXPECT_FLOAT_EQ(cmd.x, c.x);
        EXPECT_FLOAT_EQ(cmd.y, c.y);
        EXPECT_FLOAT_EQ(cmd.toX, c.toX);
        EXPECT_FLOAT_EQ(cmd.toY, c.toY);
        EXPECT_EQ(cmd.text, c.text);
    }
}

TEST(ReplayParseTest, CommentsAndBlankLinesKeepLineNumbers) {
    const std::string text =
        "# a whole-line comment\n"
        "\n"
        "   \t\n"
        "touch-down 1 5 5\n"
        "touch-move 1 6 6 # moved\n"
        "#touch-up 1\n"
        "touch-up 1\n";
    ReplayScript script;
    ReplayError err;
    ASSERT_TRUE(Engine::ParseReplay(text, "f.replay", &script, &err)) << err.text();
    EXPECT_EQ(script.fileName, "f.replay");
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0].line, 4);
    EXPECT_EQ(script.commands[1].line, 5);
    EXPECT_EQ(script.commands[2].line, 7);
    EXPECT_EQ(script.commands[2].kind, Kind::TouchUp);
}

// Besides single words and numbers, the parser checks the script as a whole: it tracks which
// touches are down from line to line. `tap` and `tap-on` use touch 0 and are refused while it is
// held, as is pressing any id twice or moving or lifting one that isn't down.
TEST(ReplayParseTest, MalformedLinesNameFileAndLine) {
    // `mentions` is only a part of the message, so the wording around it may change freely.
    struct Case {
        const char* text;
        int line;
        const char* mentions;
    };
    // Limits differ by command: "wait 0" is valid but a drag needs at least 1 frame; a wheel turn
    // may be negative but not 0, while tap coordinates may not be negative. Key names are
    // case-sensitive. A tap-on target is @Type.Method, with an optional argument in parentheses or
    // a #N counted from 1, or a /path without empty parts, or NAME:REST with both sides filled and
    // no blank in NAME.
    const Case cases[] = {
        {"jump 1 2", 1, "unknown command 'jump'"},
        {"wait 1\n\ntap 5", 3, "'tap' takes 2 arguments (X Y), got 1"},
        {"tap 1 2 3", 1, "got 3"},
        {"wait", 1, "'wait' takes 1 argument"},
        {"wait -2", 1, "'-2'"},
        {"wait 1.5", 1, "'1.5'"},
        {"wait many", 1, "'many'"},
        {"tap x 2", 1, "'x'"},
        {"tap -1 2", 1, "'-1'"},
        {"tap nan 2", 1, "'nan'"},
        {"touch-down -1 2 2", 1, "'-1'"},
        {"drag 0 0 10 10 0", 1, "FRAMES of at least 1"},
        {"drag 0 0 10 10", 1, "'drag' takes 5 arguments"},
        {"key", 1, "'key' takes 1 argument"},
        {"wheel", 1, "'wheel' takes 1 argument"},
        {"wheel up", 1, "'wheel' needs a number of notches, got 'up'"},
        {"wheel 0", 1, "'0'"},
        {"wheel inf", 1, "'inf'"},
        {"key Hyper", 1, "unknown key 'Hyper'"},
        {"key escape", 1, "unknown key"},
        {"screenshot", 1, "needs a PATH"},
        {"screenshot # only a comment", 1, "needs a PATH"},
        {"quit now", 1, "'quit' takes 0 arguments"},
        {"touch-move 3 1 1", 1, "touch 3 is not down"},
        {"touch-down 3 1 1\ntouch-up 3\ntouch-up 3", 3, "touch 3 is not down"},
        {"touch-down 0 1 1\ntap 2 2", 2, "touch 0 is still down"},
        {"touch-down 4 1 1\ntouch-down 4 1 1", 2, "touch 4 is still down"},
        {"wait 1#2", 1, "'1#2'"},
        {"tap-on", 1, "'tap-on' needs a TARGET"},
        {"tap-on # nothing", 1, "'tap-on' needs a TARGET"},
        {"tap-on Button", 1, "cannot use 'Button'"},
        {"tap-on @Button", 1, "@Type.Method"},
        {"tap-on @.OnClick", 1, "@Type.Method"},
        {"tap-on @View.", 1, "@Type.Method"},
        {"tap-on @View.On-Click", 1, "@Type.Method"},
        {"tap-on @1View.OnClick", 1, "@Type.Method"},
        {"tap-on @View.OnClick#0", 1, "whole number from 1"},
        {"tap-on @View.OnClick#", 1, "whole number from 1"},
        {"tap-on @View.OnClick#x", 1, "whole number from 1"},
        {"tap-on @View.OnClick#-1", 1, "whole number from 1"},
        {"tap-on @View.OnClick(7", 1, "ends with ')'"},
        {"tap-on /", 1, "between its slashes"},
        {"tap-on /Canvas//Button", 1, "between its slashes"},
        {"tap-on /Canvas/", 1, "between its slashes"},
        {"tap-on :Hair", 1, "NAME:REST"},
        {"tap-on part:", 1, "NAME:REST"},
        {"tap-on pa rt:Hair", 1, "NAME:REST"},
        {"state", 1, "'state' needs a PATH"},
        {"console   ", 1, "'console' needs a LINE"},
        {"touch-down 0 1 1\ntap-on @View.OnClick", 2, "'tap-on' while touch 0 is still down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReplayScript script;
        ReplayError err;
        EXPECT_FALSE(Engine::ParseReplay(c.text, "bad.replay", &script, &err));
        EXPECT_EQ(err.file, "bad.replay");
        EXPECT_EQ(err.line, c.line);
        EXPECT_NE(err.message.find(c.mentions), std::string::npos) << err.message;
        EXPECT_EQ(err.text(), "bad.replay:" + std::to_string(c.line) + ": " + err.message);
    }
}

TEST(ReplayParseTest, LoadsFilesAndReportsUnreadableOnes) {
    // The test works in its own folder under the temporary directory, so clearing it at the end
    // touches nothing else.
    const auto dir = std::filesystem::path(::testing::TempDir()) / "replay_load";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "ok.replay").string();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path) << "tap 1 1\nwait 2\nbogus\n";

    // One script and one error serve all three loads, so each result must replace the one before.
    ReplayScript script;
    ReplayError err;
    EXPECT_FALSE(Engine::LoadReplayFile(path, &script, &err));
    // `rfind` with position 0 can match only at the very start, so this tests for a prefix. The
    // fault sits on the third line of the file.
    EXPECT_EQ(err.text().rfind(path + ":3: ", 0), 0u) << err.text();

    // Opening the stream again truncates the file, so the bogus line is gone.
    std::ofstream(path) << "tap 1 1\nwait 2\n";
    ASSERT_TRUE(Engine::LoadReplayFile(path, &script, &err)) << err.text();
    EXPECT_EQ(script.fileName, path);
    // Exactly 2, although the failed load before it had already passed the same two commands:
    // nothing may be appended to leftovers.
    EXPECT_EQ(script.commands.size(), 2u);

    const std::string missing = (dir / "missing.replay").string();
    EXPECT_FALSE(Engine::LoadReplayFile(missing, &script, &err));
    EXPECT_EQ(err.file, missing);
    // Lines count from 1, so 0 says that the error concerns the file as a whole.
    EXPECT_EQ(err.line, 0);
    EXPECT_FALSE(err.message.empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
