/*
 * Drives the debug console from the outside in several ways: lines given straight to Execute, keys
 * pressed through the harness, a replay script, and the text and pixels of its window. A console
 * belongs to a runtime, so each test that uses one makes its own harness and starts with an empty
 * console. Most register the Echo handler, whose reply shows which words arrived. Where keys or
 * drawing are tested, the window has to be installed first.
 */
#include "platform/console/DebugConsole.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/console/DebugConsoleWindow.h"
#include "platform/core/StateProviders.h"
#include "platform/device/ReplayInput.h"
#include "platform/input/ReplayScript.h"
#include "platform/render/Camera.h"
#include "platform/render/PngCodec.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Words = std::vector<std::string>;

namespace {

DebugConsole::Handler Echo() {
    // The words include the command's own name: "echo one" gives "[echo][one]". The brackets show
    // where each word begins and ends.
    return [](const Words& words) {
        std::string reply;
        for (const std::string& w : words)
            reply += "[" + w + "]";
        return reply;
    };
}

// Presses `key` with the keys of `held` held down around it.
void Chord(Testing::Harness& h, const std::vector<KeyCode>& held, KeyCode key) {
    for (KeyCode k : held)
        h.KeyDown(k);
    h.PressKey(key);
    for (KeyCode k : held)
        h.KeyUp(k);
    // The last step gives the key releases a frame before the next chord begins.
    h.Step();
}

// Types `text` key by key: letters (capitals with Shift), digits and spaces.
void Type(Testing::Harness& h, const std::string& text) {
    for (char c : text) {
        const bool capital = c >= 'A' && c <= 'Z';
        // Any character that is not a letter or digit is typed as a space. The sums below rely on
        // the letter and digit codes being consecutive: 'c' is A + 2.
        KeyCode key = KeyCode::Space;
        if (c >= 'a' && c <= 'z') key = KeyCode(int(KeyCode::A) + (c - 'a'));
        if (capital) key = KeyCode(int(KeyCode::A) + (c - 'A'));
        if (c >= '0' && c <= '9') key = KeyCode(int(KeyCode::Alpha0) + (c - '0'));
        Chord(h, capital ? std::vector<KeyCode>{KeyCode::LeftShift} : std::vector<KeyCode>{}, key);
    }
}

}  // namespace

TEST(DebugConsole, CommandsAreRegisteredOnceByOneWordNamesAndRemoved) {
    Testing::Harness h;
    DebugConsole& console = DebugConsole::Of(h.runtime());
    // Asking again for the same runtime gives the same console, not a new one.
    EXPECT_EQ(&DebugConsole::Of(h.runtime()), &console);
    EXPECT_TRUE(console.RegisterCommand("echo", "Repeats the words", Echo()));
    struct Case {
        std::string name;
        // False passes a null handler, which must be refused.
        bool handler;
        std::string why;
    } refused[] = {
        {"echo", true, "there is a command \"echo\" already"},
        {"help", true, "there is a command \"help\" already"},
        {"", true, "a command's name is one word"},
        {"two words", true, "a command's name is one word"},
        {"quiet", false, "the command \"quiet\" has no handler"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(console.RegisterCommand(c.name, "x", c.handler ? Echo() : nullptr, &why));
        EXPECT_EQ(why, c.why);
    }
    // The refused names left nothing behind. The built-in help reserves its name but is not in
    // this list.
    ASSERT_EQ(console.commands().size(), 1u);
    EXPECT_EQ(console.commands()[0].description, "Repeats the words");
    EXPECT_TRUE(console.UnregisterCommand("echo"));
    // The second removal finds nothing and says so.
    EXPECT_FALSE(console.UnregisterCommand("echo"));
    EXPECT_FALSE(console.HasCommand("echo"));
    EXPECT_EQ(console.Execute("echo a"), "Unknown command \"echo\"; type help for the list");
}

// A run of separators counts as one, and those at either end make no empty words. The last case
// shows that a carriage return and a newline separate words too.
TEST(DebugConsole, ALineIsSplitIntoWordsAtSpacesAndTabs) {
    struct Case {
        std::string line;
        Words words;
    } cases[] = {
        {"", {}},
        {" \t ", {}},
        {"showInternetStatus", {"showInternetStatus"}},
        {"  showInternetStatus\t1  ", {"showInternetStatus", "1"}},
        {"a  b\tc\r\n", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(DebugConsole::SplitWords(c.line), c.words);
    }
}

TEST(DebugConsole, ALineRunsItsCommandWithEveryWordAndIsKeptWithTheReply) {
    Testing::Harness h;
    DebugConsole& console = DebugConsole::Of(h.runtime());
    console.RegisterCommand("echo", "Repeats the words", Echo());
    // An exception from a handler must not leave Execute; its message becomes the reply, after
    // "Error: ".
    console.RegisterCommand("fail", "Throws", [](const Words&) -> std::string {
        throw std::runtime_error("no such thing");
    });
    // This handler is unregistered while it is still running, so Execute must keep it alive until
    // it has returned its reply.
    console.RegisterCommand("bye", "Removes itself", [&](const Words&) {
        console.UnregisterCommand("bye");
        return std::string("gone");
    });
    EXPECT_EQ(console.Execute("  echo  one two "), "[echo][one][two]");
    EXPECT_EQ(console.Execute("fail"), "Error: no such thing");
    EXPECT_EQ(console.Execute("bye"), "gone");
    EXPECT_EQ(console.Execute("   "), "");
    // "bye" is missing because it removed itself when it ran.
    EXPECT_EQ(console.Execute("help"),
              "help - The commands and what they do\necho - Repeats the words\nfail - Throws");
    // Three commands with their replies make six lines, and "> help" is the seventh. The blank
    // line run before help leaves no trace here or in the history, while the typed spaces of the
    // first line are kept.
    const std::deque<std::string> transcript(console.transcript().begin(),
                                             console.transcript().begin() + 7);
    EXPECT_EQ(transcript, (std::deque<std::string>{
                              "> " + std::string("  echo  one two "), "[echo][one][two]", "> fail",
                              "Error: no such thing", "> bye", "gone", "> help"}));
    EXPECT_EQ(console.history(), (Words{"  echo  one two ", "fail", "bye", "help"}));
    // Each run adds the line and its reply, so 300 runs add 600 lines and push the oldest out at
    // the limit.
    for (int i = 0; i < 300; ++i)
        console.Execute("echo " + std::to_string(i));
    EXPECT_EQ(console.transcript().size(), DebugConsole::kTranscriptLines);
    EXPECT_EQ(console.transcript().back(), "[echo][299]");
}

TEST(DebugConsole, CtrlShiftDOpensTheWindowWhereKeysTypeAndReturnRuns) {
    Testing::Harness h;
    h.NewScene();
    DebugConsoleWindow::Install();
    // Installing again returns the window that is already there.
    EXPECT_EQ(DebugConsoleWindow::Install(), DebugConsoleWindow::Install());
    DebugConsole& console = DebugConsole::Of(h.runtime());
    console.RegisterCommand("echo", "Repeats the words", Echo());
    h.Step();

    Type(h, "echo");  // closed: nothing is typed
    // Neither Ctrl nor Shift alone is enough to open the window with D.
    Chord(h, {KeyCode::LeftControl}, KeyCode::D);
    Chord(h, {KeyCode::LeftShift}, KeyCode::D);
    EXPECT_FALSE(console.isOpen());
    EXPECT_EQ(console.input(), "");
    Chord(h, {KeyCode::LeftControl, KeyCode::LeftShift}, KeyCode::D);
    ASSERT_TRUE(console.isOpen());
    // The D that opened the window must not end up in the input.
    EXPECT_EQ(console.input(), "");

    // The x is typed to be deleted again, which shows that Backspace takes one character.
    Type(h, "echo Hi 42x");
    h.PressKey(KeyCode::Backspace);
    EXPECT_EQ(console.input(), "echo Hi 42");
    h.PressKey(KeyCode::Return);
    EXPECT_EQ(console.input(), "");
    EXPECT_EQ(console.transcript().back(), "[echo][Hi][42]");
    // The input was cleared by Return, so this text comes back from the history.
    h.PressKey(KeyCode::UpArrow);
    EXPECT_EQ(console.input(), "echo Hi 42");
    // The console appears in the state snapshot while it is open; the last check of this test
    // shows it gone after closing.
    const auto state = StateProviders::Of(h.runtime()).Snapshot(0);
    EXPECT_EQ(state["console"]["input"], "echo Hi 42");
    EXPECT_EQ(state["console"]["lines"].back(), "[echo][Hi][42]");

    EXPECT_FALSE(DebugConsoleWindow::Lines(1280, 800, 96).empty());
    // The right-hand modifiers work as well, and the same chord closes the window.
    Chord(h, {KeyCode::RightControl, KeyCode::RightShift}, KeyCode::D);
    EXPECT_FALSE(console.isOpen());
    EXPECT_TRUE(DebugConsoleWindow::Lines(1280, 800, 96).empty());
    EXPECT_FALSE(StateProviders::Of(h.runtime()).Snapshot(0).contains("console"));
}

// The window's band covers the top of the screen with the newest lines of the transcript above
// the line being typed, at any size and density.
TEST(DebugConsole, TheWindowShowsTheNewestLinesAboveTheTypedOne) {
    Testing::Harness h;
    DebugConsole& console = DebugConsole::Of(h.runtime());
    console.RegisterCommand("echo", "Repeats the words", Echo());
    // 40 runs make 80 transcript lines, so the window has to choose the newest.
    for (int i = 0; i < 40; ++i)
        console.Execute("echo " + std::to_string(i));
    console.SetOpen(true);
    console.SetInput("ec");
    // A landscape screen at 96 dpi and a portrait one at twice the density.
    for (auto [w, hgt, dpi] : {std::tuple{1280, 800, 96.0f}, std::tuple{1080, 1920, 192.0f}}) {
        SCOPED_TRACE(w);
        const Rect band = DebugConsoleWindow::Band(w, hgt, dpi);
        const auto lines = DebugConsoleWindow::Lines(w, hgt, dpi);
        ASSERT_GE(lines.size(), 3u);
        // The prompt "] ", the input "ec" and the cursor "_".
        EXPECT_EQ(lines.back().text, "] ec_");
        EXPECT_EQ(lines[lines.size() - 2].text, "[echo][39]");
        EXPECT_LT(band.height, hgt * 0.5f);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_GE(lines[i].rect.y, 0);
            EXPECT_LE(lines[i].rect.y + lines[i].rect.height, band.height + 0.5f);
            // Lines go down the band without overlapping.
            if (i) EXPECT_GE(lines[i].rect.y, lines[i - 1].rect.y + lines[i - 1].rect.height);
            // The least height grows with density: 16 pixels at 96 dpi and 32 at 192.
            EXPECT_GE(lines[i].rect.height, dpi / 96 * 16);
        }
    }
}

TEST(DebugConsole, TheWindowIsDrawnOverTheFrameOnlyWhileOpen) {
    Testing::HarnessOptions options;
    options.graphics = true;
    options.width = 320;
    options.height = 200;
    Testing::Harness h(options);
    h.NewScene();
    h.Create("Camera")->AddComponent<Camera>()->backgroundColor = Color::white();
    DebugConsoleWindow::Install();
    h.Step();
    // Sums red, green and blue of a pixel near the top left corner, inside the band when the
    // window is open. Pure white would give 3 × 255 = 765.
    const auto corner = [&] {
        const Image frame = h.Capture();
        return frame.pixel(4, 4)[0] + frame.pixel(4, 4)[1] + frame.pixel(4, 4)[2];
    };
    ASSERT_TRUE(h.hasGraphics());
    const int closed = corner();
    // Pictures are saved only when UI_SHOTS_DIR is set; the checks do not depend on them.
    if (const char* folder = std::getenv("UI_SHOTS_DIR")) {
        std::string error;
        WritePng(h.Capture(), std::string(folder) + "/console_closed.png", &error);
    }
    DebugConsole::Of(h.runtime()).SetOpen(true);
    h.Step();
    if (const char* folder = std::getenv("UI_SHOTS_DIR")) {
        std::string error;
        WritePng(h.Capture(), std::string(folder) + "/console_open.png", &error);
    }
    EXPECT_LT(corner(), closed - 60);
    EXPECT_LT(corner(), 240);  // a dark band, the frame faintly through it
    DebugConsole::Of(h.runtime()).SetOpen(false);
    h.Step();
    // After closing, the pixel must be exactly what it was, with nothing of the band left.
    EXPECT_EQ(corner(), closed);
}

// A replay's `console` line opens the console and runs the line as typed there.
TEST(DebugConsole, AReplayConsoleLineRunsInTheConsole) {
    Testing::Harness h;
    DebugConsole& console = DebugConsole::Of(h.runtime());
    console.RegisterCommand("echo", "Repeats the words", Echo());
    ReplayScript script;
    ReplayError error;
    ASSERT_TRUE(ParseReplay("console echo 1 2\nwait 1\n", "t.replay", &script, &error))
        << error.text();
    ReplayPlayer player(std::move(script));
    ReplayInput input(h.runtime());
    // The hook holds references to `player` and `input`, so both have to outlive the frames
    // stepped below.
    h.runtime().beginFrameHook = [&] { player.BeginFrame(input); };
    // The limit makes a replay that never finishes fail the test instead of hanging it.
    ASSERT_TRUE(h.StepUntil([&] { return player.finished(); }, 5));
    EXPECT_TRUE(console.isOpen());
    EXPECT_EQ(console.transcript().back(), "[echo][1][2]");
    // The history holds the line without the script's own word `console`, just as if it had been
    // typed.
    EXPECT_EQ(console.history(), Words{"echo 1 2"});
}
