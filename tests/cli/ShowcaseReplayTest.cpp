// The widget showcase driven by the replays in tests/replays/showcase, as a person would use it,
// and checked through what the replays write: the state snapshots (controls and popups) and the
// screenshots, compared inside the rectangles the snapshots give.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// A rectangle of a snapshot: pixels from the top left.
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    float bottom() const { return y + h; }
};

Box BoxOf(const Json& rect) {
    return {rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(), rect[3].get<float>()};
}

// The controls of a snapshot that call `handler` (null: the controls that call nothing).
std::vector<Json> ControlsOf(const Json& state, const Json& handler) {
    std::vector<Json> out;
    for (const Json& c : state["controls"])
        if (c["handler"] == handler) out.push_back(c);
    return out;
}

Box ControlBox(const Json& state, const std::string& handler, const Json& argument = nullptr) {
    for (const Json& c : ControlsOf(state, handler))
        if (c["argument"] == argument) return BoxOf(c["rect"]);
    ADD_FAILURE() << "no control " << handler << " " << argument.dump() << " in "
                  << state["controls"].dump();
    return {};
}

// The share of the pixels inside `box` that differ between two pictures of one size.
double ChangedShare(const Engine::Image& a, const Engine::Image& b, const Box& box) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    int changed = 0, total = 0;
    for (int y = std::max(0, int(box.y)); y < std::min(a.height, int(box.bottom())); ++y)
        for (int x = std::max(0, int(box.x)); x < std::min(a.width, int(box.x + box.w)); ++x) {
            ++total;
            const uint8_t* p = a.pixel(x, y);
            const uint8_t* q = b.pixel(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 12)
                ++changed;
        }
    return total ? double(changed) / total : 0;
}

// Whether the switch drawn in `box` shows its mint "on" face rather than the grey "off" one.
bool LooksOn(const Engine::Image& image, const Box& box) {
    double red = 0, green = 0;
    for (int y = int(box.y); y < int(box.bottom()); ++y)
        for (int x = int(box.x); x < int(box.x + box.w); ++x) {
            red += image.pixel(x, y)[0];
            green += image.pixel(x, y)[1];
        }
    return green - red > 20.0 * box.w * box.h;
}

class ShowcaseReplay : public BrushlingCommand {
protected:
    // Plays tests/replays/showcase/NAME.replay on the showcase at 1280x800 (one canvas unit a
    // pixel there), from this test's folder, where the replay's files are written.
    void Play(const std::string& name) {
        const std::string replay =
            Engine::Testing::Harness::FixturesDir() + "/../replays/showcase/" + name + ".replay";
        Outcome run =
            Brushling(Headless() + " --size 1280x800 --scene Scenes/UiShowcase --replay " + replay,
                      "cd '" + Path("") + "' &&");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("rror"), std::string::npos) << run.output;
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

TEST_F(ShowcaseReplay, ThreeTapsChangeTheCountingButtonsLabel) {
    Play("counter");
    const Json before = State("counter-0.json"), after = State("counter-3.json");
    const Box button = ControlBox(before, "TapCounter.OnClick");
    const Box still = ControlBox(after, "TapCounter.OnClick");
    EXPECT_EQ(still.y, button.y);
    // The label's digit is redrawn; the button itself is back to its resting face.
    const double changed = ChangedShare(Shot("counter-0.png"), Shot("counter-3.png"), button);
    EXPECT_GT(changed, 0.01);
    EXPECT_LT(changed, 0.3);
}

TEST_F(ShowcaseReplay, TheToggleGroupKeepsOneToggleOn) {
    Play("toggles");
    // The three switches are the controls that call nothing, top to bottom.
    std::vector<Json> switches = ControlsOf(State("toggles-before.json"), nullptr);
    ASSERT_EQ(switches.size(), 3u) << State("toggles-before.json")["controls"].dump();
    struct Case {
        const char* shot;
        bool on[3];
    } cases[] = {
        {"toggles-before.png", {true, false, false}},
        {"toggles-third.png", {false, false, true}},
        // A tap on the one that is on leaves it on: the group never has none.
        {"toggles-again.png", {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        const Engine::Image shot = Shot(c.shot);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(LooksOn(shot, BoxOf(switches[i]["rect"])), c.on[i]) << "toggle " << i + 1;
    }
}

TEST_F(ShowcaseReplay, ADragOnTheSliderMovesIt) {
    Play("slider");
    const Box slider = ControlBox(State("slider-before.json"), "SliderValueLabel.Show");
    // The drag in the replay starts at the track's middle, where the value 0.5 puts the handle.
    EXPECT_NEAR(slider.x + slider.w / 2, 1000, 1);
    EXPECT_NEAR(slider.y + slider.h / 2, 391, 1);
    const Engine::Image before = Shot("slider-before.png"), after = Shot("slider-after.png");
    EXPECT_GT(ChangedShare(before, after, slider), 0.05);
    // The value's label above the track changes with it.
    const Box label{slider.x, slider.y - 120, slider.w, 80};
    EXPECT_GT(ChangedShare(before, after, label), 0.01);
}

// The list's grid as the scene lays it out at 1280x800: three columns of 88-pixel tiles, 12
// apart, 8 inside the content's edges, 24 tiles; the viewport is 304 by 180.
constexpr float kTile = 88, kSpacing = 12, kPadding = 8, kViewHeight = 180;
constexpr float kContentHeight = 2 * kPadding + 8 * kTile + 7 * kSpacing;

// The top of the list's content, from a tile the view shows whole (the tools report only the
// part of a tile that the viewport's mask shows).
float ContentTop(const Json& state) {
    for (const Json& c : ControlsOf(state, "TilePicker.Pick")) {
        const Box tile = BoxOf(c["rect"]);
        if (tile.h < kTile) continue;
        const int row = (std::stoi(c["argument"].get<std::string>()) - 1) / 3;
        return tile.y - kPadding - float(row) * (kTile + kSpacing);
    }
    ADD_FAILURE() << "no whole tile in " << state["controls"].dump();
    return 0;
}

TEST_F(ShowcaseReplay, AFlungListCoastsAfterReleaseAndRestsInItsBounds) {
    Play("scroll");
    // At the start the content's top is at the view's top.
    const Json start = State("scroll-start.json");
    const float viewTop = ContentTop(start);
    const Box first = ControlBox(start, "TilePicker.Pick", "1");
    const Box viewport{first.x - kPadding, viewTop, 304, kViewHeight};
    // Released while moving: the tiles still move after the finger is lifted.
    EXPECT_GT(ChangedShare(Shot("scroll-coast-1.png"), Shot("scroll-coast-2.png"), viewport), 0.05);
    // Later they rest: two snapshots a while apart agree, and so do the pictures.
    const Json rest = State("scroll-rest-1.json"), later = State("scroll-rest-2.json");
    EXPECT_EQ(ControlsOf(rest, "TilePicker.Pick"), ControlsOf(later, "TilePicker.Pick"));
    EXPECT_EQ(ChangedShare(Shot("scroll-rest-1.png"), Shot("scroll-rest-2.png"), viewport), 0);
    // Scrolled down, and in bounds: the content still covers the view from top to bottom.
    const float top = ContentTop(rest);
    EXPECT_LT(top, viewTop - 100);
    EXPECT_LE(top, viewTop + 0.5f);
    EXPECT_GE(top + kContentHeight, viewTop + kViewHeight - 0.5f);
}

TEST_F(ShowcaseReplay, TheGateOpensOverAPopupTakesItsCodeAndTheBackKeyClosesTopFirst) {
    Play("popups");
    const Json note = Json::array({"NotePopup"});
    const Json both = Json::array({"NotePopup", "PopupParentalControlView"});
    struct Case {
        const char* state;
        Json popups;
        bool keypad;
    } cases[] = {
        {"popups-note.json", note, false},
        {"popups-gate.json", both, true},
        {"popups-unlocked.json", note, false},  // 7 4 2 ran the action, which closed the gate
        {"popups-reopened.json", both, true},
        {"popups-back-1.json", note, false},
        {"popups-back-2.json", Json::array(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const Json state = State(c.state);
        EXPECT_EQ(state["popups"], c.popups);
        EXPECT_EQ(ControlsOf(state, "PopupParentalControlView.OnBtnNumber").size(),
                  c.keypad ? 10u : 0u);
    }
}

}  // namespace
