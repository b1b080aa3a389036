// The painting screen on the main scene as a new child meets it, driven by the replays in
// tests/replays/painting from an empty data folder: the first-run tutorial step by step, every
// part painted and the win sequence, a photo kept, leaving through the exit question; then a
// second run on the same folder that finds the painting again, reverts it and stays. Checked
// through the state snapshots the replays write.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BrushlingRun.h"
#include "platform/testing/Harness.h"

using BrushlingCli::Brushling;
using BrushlingCli::BrushlingCommand;
using BrushlingCli::Outcome;
using BrushlingCli::ReadBytes;
using Json = nlohmann::json;

namespace {

constexpr const char* kUnpainted = "#BFBFBFBF";

class PaintingReplay : public BrushlingCommand {
protected:
    void Play(const std::string& name) {
        const std::string replay =
            Engine::Testing::Harness::FixturesDir() + "/../replays/painting/" + name + ".replay";
        // The 1280 x 800 layout at a quarter of the pixels: 48 dpi halves every canvas unit, and
        // the frames llvmpipe draws are most of what a whole painting costs.
        Outcome run = Brushling(Headless() + " --size 640x400 --dpi 48 --replay " + replay,
                                "cd '" + Path("") + "' &&");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("rror"), std::string::npos) << run.output;
    }
    Json State(const std::string& file) {
        const std::string text = ReadBytes(Path(file + ".json"));
        EXPECT_FALSE(text.empty()) << file;
        return text.empty() ? Json::object() : Json::parse(text);
    }
    static std::vector<Json> Controls(const Json& state, const std::string& handler) {
        std::vector<Json> out;
        for (const Json& c : state["controls"])
            if (c["handler"] == handler) out.push_back(c);
        return out;
    }
    static bool Interactable(const Json& state, const std::string& handler) {
        const auto controls = Controls(state, handler);
        return !controls.empty() && controls[0]["interactable"] == true;
    }
    // The centre of the first control bound to `handler`, as the snapshot's [x, y].
    static Json Centre(const Json& state, const std::string& handler) {
        const auto controls = Controls(state, handler);
        if (controls.empty()) return Json();
        const Json& r = controls[0]["rect"];
        return Json::array({r[0].get<double>() + r[2].get<double>() / 2,
                            r[1].get<double>() + r[3].get<double>() / 2});
    }
    static void ExpectNear(const Json& point, const Json& expected, double within,
                           const std::string& what) {
        ASSERT_TRUE(point.is_array()) << what << ": " << point.dump();
        ASSERT_TRUE(expected.is_array()) << what << ": " << expected.dump();
        EXPECT_NEAR(point[0].get<double>(), expected[0].get<double>(), within) << what;
        EXPECT_NEAR(point[1].get<double>(), expected[1].get<double>(), within) << what;
    }
    size_t PhotosOnDisk() {
        size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(Path("data/Screenshots")))
            n += entry.path().extension() == ".jpg";
        return n;
    }
};

const Json& PartOf(const Json& state, const std::string& name) {
    for (const Json& part : state["parts"])
        if (part["name"] == name) return part;
    static const Json none = Json::object();
    ADD_FAILURE() << "no part " << name;
    return none;
}

TEST_F(PaintingReplay, AFirstPaintingRunsTheTutorialThenIsFinishedPhotographedAndKept) {
    Play("first-painting");

    // The tutorial, one stored flag after another; the hand on what the step asks for.
    struct Step {
        const char* state;
        Json flags;             // IsColor1Select, IsColor2Select, IsSwipeEnded, IsTutorEnded
        const char* pointedAt;  // the handler of the control under the hand; "part", "none"
        bool swipe;
    };
    const std::vector<Step> steps = {
        {"tutorial-1-part", {false, false, false, false}, "part", false},
        {"tutorial-2-colour1", {false, false, false, false}, "PaintingController.SetColor", false},
        {"tutorial-3-layer1", {true, false, false, false}, "layer 1", false},
        {"tutorial-4-colour2", {true, false, false, false}, "colour 7", false},
        {"tutorial-5-confirm",
         {true, true, false, false},
         "PaintingController.OnBtnClosePalette",
         false},
        {"tutorial-6-swipe", {true, true, false, false}, "none", true},
        {"tutorial-7-done", {true, true, true, true}, "none", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.state);
        const Json s = State(step.state);
        const Json& t = s["tutorial"];
        EXPECT_EQ(
            Json({t["IsColor1Select"], t["IsColor2Select"], t["IsSwipeEnded"], t["IsTutorEnded"]}),
            step.flags);
        EXPECT_EQ(s["tutorialSwipe"], step.swipe);
        const std::string at = step.pointedAt;
        if (at == "none") {
            EXPECT_TRUE(s["tutorialPointer"].is_null()) << s["tutorialPointer"];
        } else if (at == "part") {
            // The tutorial part, unselected, under the hand in the middle of the screen.
            EXPECT_EQ(s["tutorialPart"], "Blouse");
            EXPECT_TRUE(s["selectedPart"].is_null());
            ExpectNear(s["tutorialPointer"], Json::array({320, 200}), 60, at);
        } else if (at == "layer 1") {
            const auto layers = Controls(s, "PaintingController.SetLayer");
            ASSERT_GE(layers.size(), 2u);
            const Json& r = layers[1]["rect"];
            ExpectNear(s["tutorialPointer"],
                       Json::array({r[0].get<double>() + r[2].get<double>() / 2,
                                    r[1].get<double>() + r[3].get<double>() / 2}),
                       2, at);
        } else if (at == "colour 7") {
            const auto colours = Controls(s, "PaintingController.SetColor");
            ASSERT_GE(colours.size(), 7u);
            const Json& r = colours[6]["rect"];
            ExpectNear(s["tutorialPointer"],
                       Json::array({r[0].get<double>() + r[2].get<double>() / 2,
                                    r[1].get<double>() + r[3].get<double>() / 2}),
                       2, at);
        } else {
            ExpectNear(s["tutorialPointer"], Centre(s, at), 2, at);
        }
        // Until the tutorial ends, only the palette, the layers and the menu answer.
        const bool ended = step.flags[3];
        for (const char* held :
             {"PaintingController.OnBtnReset", "PaintingController.OnBtnTakeScreenShot",
              "PaintingController.OnBtnChangeCameraMode", "PaintingController.OnBtnChangeBack"})
            EXPECT_EQ(Interactable(s, held), ended) << held;
        EXPECT_TRUE(Interactable(s, "PaintingController.OnBtnMenu"));
    }
    // The part's two layers have the two tutorial colours; during the lesson the parts still to
    // come are dimmed, and the turn of the camera gives them the unpainted grey.
    const Json confirm = State("tutorial-5-confirm"), first = State("tutorial-1-part"),
               done = State("tutorial-7-done");
    const Json& blouse = PartOf(confirm, "Blouse");
    EXPECT_EQ(blouse["colours"][0], "#EB2823FF");
    EXPECT_EQ(blouse["colours"][1], "#3CA0F5FF");
    for (const char* waiting : {"Skirt", "Hair", "Shoes"}) {
        // Dimmed beside the tutorial part's grey, yet never dressed in black.
        const std::string colour = PartOf(first, waiting)["colours"][0];
        const int grey = std::stoi(colour.substr(1, 2), nullptr, 16);
        EXPECT_GE(grey, 0x60) << waiting << " " << colour;
        EXPECT_LT(grey, 0xBF) << waiting << " " << colour;
        EXPECT_EQ(PartOf(done, waiting)["colours"][0], kUnpainted) << waiting;
    }
    EXPECT_EQ(PartOf(first, "Blouse")["colours"][0], kUnpainted);
    EXPECT_EQ(PartOf(done, "Blouse")["colours"][1], "#3CA0F5FF");

    // The last part painted, its palette still open: one toggle per layer of the shoes.
    const Json last = State("before-last-confirm");
    EXPECT_EQ(last["selectedPart"], "Shoes");
    EXPECT_EQ(Controls(last, "PaintingController.SetLayer").size(), 3u);
    EXPECT_EQ(Controls(last, "PaintingController.SetColor").size(), 16u);
    // Closing it on a finished painting starts the win sequence; its button shows.
    const Json win = State("win");
    EXPECT_EQ(win["complete"], true);
    EXPECT_TRUE(win["selectedPart"].is_null());
    EXPECT_TRUE(Interactable(win, "PaintingController.OnBtnPlayWinAnim"));
    EXPECT_TRUE(Controls(done, "PaintingController.OnBtnPlayWinAnim").empty());

    // A photo: the just-taken popup, then one photo in the store and on disk.
    EXPECT_EQ(State("photo-taken")["popups"], Json::array({"PopupPhotoJustTakenView"}));
    const Json kept = State("photo-kept");
    EXPECT_EQ(kept["popups"], Json::array());
    EXPECT_EQ(kept["photos"], 1);
    EXPECT_EQ(PhotosOnDisk(), 1u);

    // Leaving a changed painting asks; yes stores it and shows the library.
    const Json asked = State("exit-question");
    EXPECT_EQ(asked["popups"], Json::array({"PopupPaintingExitView"}));
    const Json left = State("left");
    EXPECT_EQ(left["screens"], Json::array({"MainMenuController", "LibraryController"}));
    EXPECT_FALSE(left.contains("character"));

    // Again on the same data folder: the same colours, no tutorial; revert asks, then clears.
    Play("returning");
    const Json again = State("again");
    EXPECT_EQ(again["screens"], Json::array({"MainMenuController", "PaintingController"}));
    EXPECT_EQ(again["parts"], asked["parts"]);
    EXPECT_EQ(again["complete"], true);
    EXPECT_TRUE(again["tutorialPointer"].is_null());
    EXPECT_EQ(again["tutorialSwipe"], false);
    EXPECT_TRUE(Interactable(again, "PaintingController.OnBtnReset"));

    const Json question = State("revert-question");
    EXPECT_EQ(question["popups"], Json::array({"PopupPaintingRevertView"}));
    EXPECT_EQ(question["parts"], asked["parts"]) << "nothing changes before yes";
    const Json reverted = State("reverted");
    EXPECT_EQ(reverted["complete"], false);
    EXPECT_TRUE(Controls(reverted, "PaintingController.OnBtnPlayWinAnim").empty());
    for (const Json& part : reverted["parts"]) {
        const Json& before = PartOf(asked, part["name"]);
        if (before["painted"] == true && part["painted"] == true) {
            EXPECT_EQ(part["colours"], before["colours"]) << part["name"] << " cannot be painted";
            continue;
        }
        EXPECT_EQ(part["painted"], false) << part["name"];
        for (const Json& colour : part["colours"])
            EXPECT_EQ(colour, kUnpainted) << part["name"];
    }
    // The reverted painting differs from the stored one: leaving asks, and no stays.
    const Json exitAsked = State("exit-asked");
    EXPECT_EQ(exitAsked["popups"], Json::array({"PopupPaintingExitView"}));
    const Json stayed = State("stayed");
    EXPECT_EQ(stayed["popups"], Json::array());
    EXPECT_EQ(stayed["screens"], Json::array({"MainMenuController", "PaintingController"}));
}

}  // namespace
