// `brushling --character NAME --pose N` driven by the replays in tests/replays/viewer as a child
// would paint: taps on parts, colours from the number keys, Tab through a part's layers, a
// second tap to let a part go, and the win sequence once every part is painted. Checked through
// the state snapshots the replays write and, where only the picture shows it, the screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "BrushlingRun.h"
#include "platform/render/PngCodec.h"
#include "platform/testing/Harness.h"

using BrushlingCli::Brushling;
using BrushlingCli::BrushlingCommand;
using BrushlingCli::Outcome;
using BrushlingCli::ReadBytes;
using Json = nlohmann::json;

namespace {

constexpr const char* kViewerUnpainted = "#BFBFBFBF";  // white × 0.75, alpha too

class ViewerReplay : public BrushlingCommand {
protected:
    // Plays `replay` (a file, or tests/replays/viewer/NAME.replay) on the Fairy in pose 1 from
    // this test's folder, where the replay writes its files; `data` is the data folder. Half the
    // desktop window's size keeps the software renderer quick; the viewer frames by proportion.
    Outcome Play(const std::string& replay, const std::string& size = "640x400",
                 const std::string& data = "data") {
        const std::string file = replay.find('/') != std::string::npos
                                     ? replay
                                     : Engine::Testing::Harness::FixturesDir() +
                                           "/../replays/viewer/" + replay + ".replay";
        return Brushling("--headless --fixed-dt 0.0166667 --size " + size + " --data-dir " +
                             Path(data) + " --character Fairy --pose 1 --replay " + file,
                         "cd '" + Path("") + "' &&");
    }
    Json State(const std::string& file) {
        const std::string text = ReadBytes(Path(file));
        EXPECT_FALSE(text.empty()) << file;
        return text.empty() ? Json::object() : Json::parse(text);
    }
    Engine::Image Shot(const std::string& file) {
        Engine::Image image;
        std::string error;
        EXPECT_TRUE(Engine::ReadPng(Path(file), &image, &error)) << error;
        return image;
    }
};

const Json& ViewerPartOf(const Json& state, const std::string& name) {
    for (const Json& part : state["parts"])
        if (part["name"] == name) return part;
    ADD_FAILURE() << "no part " << name << " in " << state["parts"].dump();
    static const Json none = Json::object();
    return none;
}

// The share of the pixels that differ between two pictures of one size.
double ChangedShare(const Engine::Image& a, const Engine::Image& b) {
    if (a.width != b.width || a.height != b.height || a.width == 0) return 1;
    int changed = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const uint8_t* p = a.pixel(x, y);
            const uint8_t* q = b.pixel(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 12)
                ++changed;
        }
    return double(changed) / (double(a.width) * a.height);
}

TEST_F(ViewerReplay, TheFairyIsSelectedPaintedLetGoAndCompletedWithTheWinSequence) {
    Outcome run = Play("fairy");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("rror"), std::string::npos) << run.output;

    const Json start = State("fairy-start.json");
    EXPECT_EQ(start["character"], "Fairy");
    EXPECT_EQ(start["pose"], 1);
    EXPECT_EQ(start["selectedPart"], nullptr);
    EXPECT_EQ(start["complete"], false);
    EXPECT_EQ(start["tutorialPart"], "Blouse");
    const Json& blouse = ViewerPartOf(start, "Blouse");
    EXPECT_EQ(blouse["painted"], false);
    EXPECT_EQ(blouse["layers"], 5);
    EXPECT_EQ(blouse["colours"], Json(std::vector<std::string>(5, kViewerUnpainted)));

    // Tapped: selected and framed. The picture changes a great deal as the camera closes in.
    const Json selected = State("fairy-selected.json");
    EXPECT_EQ(selected["selectedPart"], "Blouse");
    EXPECT_EQ(selected["layer"], 0);
    EXPECT_GT(ChangedShare(Shot("fairy-start.png"), Shot("fairy-selected.png")), 0.3);

    // A colour key paints layer 0 of the blouse and nothing else.
    const Json yellow = State("fairy-yellow.json");
    const Json& painted = ViewerPartOf(yellow, "Blouse");
    const std::string colour = painted["colours"][0];
    EXPECT_NE(colour, kViewerUnpainted);
    EXPECT_EQ(colour.substr(7), "FF") << "palette colours are opaque";
    for (int layer = 1; layer < 5; ++layer)
        EXPECT_EQ(painted["colours"][layer], kViewerUnpainted);
    EXPECT_EQ(painted["painted"], false) << "four of its layers are still unpainted";
    EXPECT_EQ(ViewerPartOf(yellow, "Skirt"), ViewerPartOf(start, "Skirt"));

    // A second tap on the selected part lets it go, and the camera goes back to the whole.
    const Json letGo = State("fairy-let-go.json");
    EXPECT_EQ(letGo["selectedPart"], nullptr);
    EXPECT_LT(ChangedShare(Shot("fairy-start.png"), Shot("fairy-let-go.png")), 0.15);

    // Five colours over five layers with Tab between them; the fifth Tab comes back to layer 0.
    const Json done = State("fairy-blouse-done.json");
    const Json& all = ViewerPartOf(done, "Blouse");
    EXPECT_EQ(all["painted"], true);
    EXPECT_EQ(done["layer"], 0);
    for (int layer = 0; layer < 5; ++layer) {
        EXPECT_NE(all["colours"][layer], kViewerUnpainted) << layer;
        for (int other = 0; other < layer; ++other)
            EXPECT_NE(all["colours"][layer], all["colours"][other]) << layer << " " << other;
    }
    EXPECT_EQ(done["complete"], false);

    // One layer short of the end, then the last colour: complete, and the win sequence plays.
    const Json before = State("fairy-before-last.json");
    EXPECT_EQ(before["complete"], false);
    EXPECT_EQ(ViewerPartOf(before, "Shoes")["painted"], false);
    const Json complete = State("fairy-complete.json");
    EXPECT_EQ(complete["complete"], true);
    for (const Json& part : complete["parts"])
        EXPECT_EQ(part["painted"], true) << part["name"];
    // The painted part is let go for the celebration, which moves from picture to picture.
    EXPECT_EQ(complete["selectedPart"], nullptr);
    const Engine::Image win[] = {Shot("fairy-win-1.png"), Shot("fairy-win-2.png"),
                                 Shot("fairy-win-3.png")};
    EXPECT_GT(ChangedShare(win[0], win[1]), 0.02);
    EXPECT_GT(ChangedShare(win[1], win[2]), 0.02);
}

TEST_F(ViewerReplay, DragsTurnAndRaiseInBothCameraModesTheWheelZoomsAndTheSelectedLayerPulses) {
    for (const char* size : {"640x400", "540x960"}) {  // landscape desktop, portrait phone
        SCOPED_TRACE(size);
        Outcome run = Play("looks", size);
        ASSERT_EQ(run.status, 0) << run.output;
        // A turn, the switch to turn-and-raise (the pitch eases back), a raise and the wheel's
        // zoom each move the picture.
        const char* steps[] = {"looks-orbital.png", "looks-orbital-turned.png", "looks-plane.png",
                               "looks-plane-raised.png", "looks-zoomed.png"};
        for (int i = 1; i < 5; ++i)
            EXPECT_GT(ChangedShare(Shot(steps[i - 1]), Shot(steps[i])), 0.05) << steps[i];
        const Json selected = State("looks-selected.json");
        EXPECT_EQ(selected["selectedPart"], "Skirt");
        // The selected layer pulses: pictures a sixth of a second apart differ.
        EXPECT_GT(ChangedShare(Shot("looks-pulse-1.png"), Shot("looks-pulse-2.png")), 0.005);
    }
}

TEST_F(ViewerReplay, TheFirstRunTutorialCountsAsDoneForTheRunAndStaysStoredAsItWas) {
    // A normal first run stores the records; its tutorial is not done.
    std::ofstream(Path("look.replay")) << "wait 2\nstate " << Path("before.json") << "\n";
    Outcome first = Brushling(Headless() + " --replay " + Path("look.replay"));
    ASSERT_EQ(first.status, 0) << first.output;
    const Json stored = State("before.json")["tutorial"];
    ASSERT_EQ(stored["IsTutorEnded"], false) << stored.dump();

    // The character run: every flag set, so a part other than the tutorial's can be selected
    // at once and painted.
    std::ofstream(Path("paint.replay"))
        << "wait 30\ntap-on part:Hair\nwait 30\nkey Alpha2\nwait 1\n"
        << "state " << Path("during.json") << "\n";
    Outcome paint = Play(Path("paint.replay"));
    ASSERT_EQ(paint.status, 0) << paint.output;
    const Json during = State("during.json");
    for (const auto& [flag, value] : during["tutorial"].items())
        EXPECT_EQ(value, true) << flag;
    EXPECT_EQ(during["selectedPart"], "Hair");
    EXPECT_NE(ViewerPartOf(during, "Hair")["colours"][0], kViewerUnpainted);

    // Afterwards the stored record is the one the first run left.
    std::ofstream(Path("look.replay")) << "wait 2\nstate " << Path("after.json") << "\n";
    Outcome after = Brushling(Headless() + " --replay " + Path("look.replay"));
    ASSERT_EQ(after.status, 0) << after.output;
    EXPECT_EQ(State("after.json")["tutorial"], stored);
}

TEST_F(ViewerReplay, ATapOnAPartNoTapCanReachStopsTheReplayWithItsLine) {
    struct Case {
        const char* lines;  // before the failing tap, which is on the line after them
        int line;
        const char* target;
        const char* why;
    } cases[] = {
        {"wait 30\n", 2, "part:Nobody", "Fairy has no part 'Nobody'"},
        {"wait 30\n", 2, "part:Skin", "the part 'Skin' cannot be selected"},
        // Framed on the shoes, the hair is off screen.
        {"wait 30\ntap-on part:Shoes\nwait 60\n", 4, "part:Hair",
         "no point of the part 'Hair' is visible from the camera"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        std::ofstream(Path("tap.replay")) << c.lines << "tap-on " << c.target << "\nwait 1\n";
        Outcome run = Play(Path("tap.replay"));
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(Path("tap.replay") + ":" + std::to_string(c.line) + ": 'tap-on " +
                                  c.target + "': " + c.why),
                  std::string::npos)
            << run.output;
    }
}

}  // namespace
