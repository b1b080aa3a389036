#include <gtest/gtest.h>

#include <sstream>

#include "platform/input/ReplayScript.h"

namespace {

// Writes every event as text, so a frame's events compare as one string.
struct RecordingSink : Engine::ReplaySink {
    std::ostringstream out;
    void Sep() {
        if (out.tellp() > 0) out << "; ";
    }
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
    void Screenshot(const std::string& path) override {
        Sep();
        out << "screenshot " << path;
    }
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
    Engine::ReplayScript script;
    Engine::ReplayError err;
    ASSERT_TRUE(Engine::ParseReplay(text, "t.replay", &script, &err)) << err.text();
    Engine::ReplayPlayer player(std::move(script));
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        RecordingSink sink;
        player.BeginFrame(sink);
        EXPECT_EQ(sink.out.str(), expected[frame].events) << "frame " << frame;
        EXPECT_EQ(player.finished(), expected[frame].finished) << "frame " << frame;
    }
}

TEST(ReplayPlayerTest, TapReleasesOnTheNextFrameBeforeTheNextCommand) {
    ExpectFrames("tap 10 20\ntap 30 40\n", {
                                               {"down 0 10 20", false},
                                               {"up 0; down 0 30 40", false},
                                               {"up 0", true},
                                               {"", true},
                                           });
}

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

TEST(ReplayPlayerTest, InstantCommandsShareTheFrame) {
    ExpectFrames(
        "touch-down 1 5 5\ntouch-move 1 6 7\nscreenshot a.png\nkey Escape\ntouch-up 1\n"
        "screenshot b.png\nquit\n",
        {
            {"down 1 5 5; move 1 6 7; screenshot a.png; keydown Escape", false},
            {"keyup Escape; up 1; screenshot b.png; quit", true},
        });
}

TEST(ReplayPlayerTest, EmptyScriptIsFinishedAtOnce) {
    Engine::ReplayPlayer player(Engine::ReplayScript{});
    EXPECT_TRUE(player.finished());
    RecordingSink sink;
    player.BeginFrame(sink);
    EXPECT_EQ(sink.out.str(), "");
    ExpectFrames("# nothing but a comment\n", {{"", true}});
}

}  // namespace
