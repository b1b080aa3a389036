/*
 * Plays parsed replay scripts one BeginFrame at a time and checks what reaches the sink on each
 * frame. RecordingSink turns the calls into text, and ExpectFrames gives every frame a new sink,
 * so each expected string is that frame's calls in order. The tests fix two things: which commands
 * end a frame, and that a pending release is sent at the start of the next one, before further
 * commands run.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "platform/input/ReplayScript.h"

namespace {

// Writes every event as text, so a frame's events compare as one string. Targets named
// "@At.X<x>Y<y>" are located at (x, y); any other is absent.
struct RecordingSink : Engine::ReplaySink {
    std::ostringstream out;
    // The lookup is logged before its outcome is known, so a failed one leaves a trace as well.
    bool Locate(const std::string& target, float* x, float* y, std::string* why) override {
        Sep();
        out << "locate " << target;
        // sscanf returns how many numbers it stored, and only 2 means both coordinates were
        // written. "@At.X10Y20" gives 10 and 20, while "@Gone.Away#2" stops matching at the G and
        // gives 0.
        if (std::sscanf(target.c_str(), "@At.X%fY%f", x, y) == 2) return true;
        *why = "not here";
        return false;
    }
    // A write position above 0 means an event is already there, so the separator falls between
    // events and never before the first.
    void Sep() {
        if (out.tellp() > 0) out << "; ";
    }
    // Streams print floats without trailing zeros, so 10.0f reads "10" and 2.5f reads "2.5" in the
    // expected strings.
    void TouchDown(int id, float x, float y) override {
        Sep();
        out << "down " << id << " " << x << " " << y;
    }
    void TouchMove(int id, float x, float y) override {
        Sep();
        out << "move " << id << " " << x << " " << y;
    }
    void TouchUp(int id) override {
        Sep();
        out << "up " << id;
    }
    void KeyDown(const std::string& key) override {
        Sep();
        out << "keydown " << key;
    }
    void KeyUp(const std::string& key) override {
        Sep();
        out << "keyup " << key;
    }
    void Scroll(float notches) override {
        Sep();
        out << "scroll " << notches;
    }
    void Screenshot(const std::string& path) override {
        Sep();
        out << "screenshot " << path;
    }
    void State(const std::string& path) override {
        Sep();
        out << "state " << path;
    }
    // Quit is only recorded; whether the player goes on afterwards shows in `finished()`.
    void Quit() override {
        Sep();
        out << "quit";
    }
};

struct Frame {
    std::string events;
    bool finished;  // after this frame's BeginFrame
};

// Runs the script for as many frames as `expected` lists and compares each frame.
void ExpectFrames(const std::string& text, const std::vector<Frame>& expected) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    Engine::ReplayScript script;
    Engine::ReplayError err;
    ASSERT_TRUE(Engine::ParseReplay(text, "t.replay", &script, &err)) << err.text();
    Engine::ReplayPlayer player(std::move(script));
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        // A new sink per frame keeps earlier events out of the comparison.
        RecordingSink sink;
        player.BeginFrame(sink);
        EXPECT_EQ(sink.out.str(), expected[frame].events) << "frame " << frame;
        EXPECT_EQ(player.finished(), expected[frame].finished) << "frame " << frame;
    }
}

// Both taps use touch 0, so the first must be released before the second presses. The player
// counts as finished on the frame that sends the last release, and later frames stay empty.
TEST(ReplayPlayerTest, TapReleasesOnTheNextFrameBeforeTheNextCommand) {
    ExpectFrames("tap 10 20\ntap 30 40\n", {
                                               {"down 0 10 20", false},
                                               {"up 0; down 0 30 40", false},
                                               {"up 0", true},
                                               {"", true},
                                           });
}

// With "wait 2" the press comes on the fourth frame, after three empty ones. The two waits at the
// end keep the script unfinished on the release frame and add one empty frame after it.
TEST(ReplayPlayerTest, WaitLetsFramesPassWithoutCommands) {
    ExpectFrames("wait 2\ntap 1 1\nwait 0\nwait 1\n", {
                                                          {"", false},
                                                          {"", false},
                                                          {"", false},
                                                          {"down 0 1 1", false},
                                                          {"up 0", false},
                                                          {"", true},
                                                      });
}

// Three steps from (0, 0) to (30, 60) add (10, 20) each. The press has its own frame before the
// first step, and the release waits for the frame after the last, so a 3-step drag reaches into a
// fifth frame, which the next command shares.
TEST(ReplayPlayerTest, DragMovesInEqualStepsAndEndsExactly) {
    ExpectFrames("drag 0 0 30 60 3\nkey Space\n", {
                                                      {"down 0 0 0", false},
                                                      {"move 0 10 20", false},
                                                      {"move 0 20 40", false},
                                                      {"move 0 30 60", false},
                                                      {"up 0; keydown Space", false},
                                                      {"keyup Space", true},
                                                  });
    // One step lands exactly on the end point even when it is not a whole division.
    ExpectFrames("drag 1 1 2.5 7 1", {
                                         {"down 0 1 1", false},
                                         {"move 0 2.5 7", false},
                                         {"up 0", true},
                                     });
}

// A wheel turn has no release to send, yet the next command still waits for the following frame,
// even `state`, which otherwise shares one.
TEST(ReplayPlayerTest, AWheelTurnTakesItsFrame) {
    ExpectFrames("wheel -2\nwheel 0.5\nstate s.json\n", {
                                                            {"scroll -2", false},
                                                            {"scroll 0.5", false},
                                                            {"state s.json", true},
                                                        });
}

// Touch commands, screenshots and state dumps run on within a frame in script order. `key` ends
// the first frame here, so its keyup opens the second, ahead of the touch-up.
TEST(ReplayPlayerTest, InstantCommandsShareTheFrame) {
    ExpectFrames(
        "touch-down 1 5 5\ntouch-move 1 6 7\nscreenshot a.png\nkey Escape\ntouch-up 1\n"
        "screenshot b.png\nquit\n",
        {
            {"down 1 5 5; move 1 6 7; screenshot a.png; keydown Escape", false},
            {"keyup Escape; up 1; screenshot b.png; quit", true},
        });
}

// The target is located on the frame the tap runs, not when the script is parsed: the second
// lookup comes after the first release and the state dump.
TEST(ReplayPlayerTest, TapOnTapsWhereTheTargetIsAndStateSharesTheFrame) {
    ExpectFrames("tap-on @At.X10Y20\nstate s.json\ntap-on @At.X3Y4\nstate t.json\n",
                 {
                     {"locate @At.X10Y20; down 0 10 20", false},
                     {"up 0; state s.json; locate @At.X3Y4; down 0 3 4", false},
                     {"up 0; state t.json", true},
                 });
}

TEST(ReplayPlayerTest, ATargetThatIsNotThereStopsTheScriptAtItsLine) {
    Engine::ReplayScript script;
    Engine::ReplayError err;
    ASSERT_TRUE(
        Engine::ParseReplay("wait 1\n\ntap-on @Gone.Away#2\nquit\n", "t.replay", &script, &err));
    Engine::ReplayPlayer player(std::move(script));
    // "wait 1" at the start takes two empty frames before the next command runs, hence two waiting
    // sinks.
    RecordingSink waiting[2], tapping, after;
    for (RecordingSink& sink : waiting)
        player.BeginFrame(sink);
    EXPECT_EQ(player.error(), nullptr);
    player.BeginFrame(tapping);
    EXPECT_EQ(tapping.out.str(), "locate @Gone.Away#2");
    // ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(player.error(), nullptr);
    // The reason after the last colon is the text the sink's Locate stored in `why`.
    EXPECT_EQ(player.error()->text(), "t.replay:3: 'tap-on @Gone.Away#2': not here");
    EXPECT_TRUE(player.finished());
    player.BeginFrame(after);
    EXPECT_EQ(after.out.str(), "");  // the quit after it never runs
}

TEST(ReplayPlayerTest, EmptyScriptIsFinishedAtOnce) {
    // The braces matter: `ReplayScript()` here would make the line a function declaration instead
    // of a player.
    Engine::ReplayPlayer player(Engine::ReplayScript{});
    // This is read before any BeginFrame, a moment ExpectFrames can't check because it looks only
    // after each frame.
    EXPECT_TRUE(player.finished());
    RecordingSink sink;
    player.BeginFrame(sink);
    EXPECT_EQ(sink.out.str(), "");
    ExpectFrames("# nothing but a comment\n", {{"", true}});
}

}  // namespace
