// The gallery on its own scene driven by tests/replays/gallery as a child and a parent would
// use it, over seven photos written into the data folder as the store names them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BrushlingRun.h"
#include "platform/render/Texture2D.h"
#include "platform/testing/Harness.h"

using BrushlingCli::Brushling;
using BrushlingCli::BrushlingCommand;
using BrushlingCli::Outcome;
using BrushlingCli::ReadBytes;
using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Fills the whole picture with one colour: a higher `grey` gives more red and less blue, so 0 is
// (0, 0.6, 1) and photos with different values can be told apart. The folder must already exist,
// as the stream creates only the file. The stream is a temporary, so the file is closed before the
// app reads it.
void WritePicture(const fs::path& path, int width, int height, float grey) {
    Engine::Texture2D picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, Engine::Color(grey, 0.6f, 1 - grey, 1));
    const std::vector<uint8_t> bytes = picture.EncodeToJPG(75);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Counts only the files directly inside the folder; a missing folder throws instead of counting as
// 0.
size_t FilesIn(const fs::path& folder) {
    size_t n = 0;
    for (auto& entry : fs::directory_iterator(folder))
        n += entry.is_regular_file() ? 1 : 0;
    return n;
}

// Keeps the snapshot's order and gives an empty list when nothing matches. `state` must be an
// object that has "controls".
std::vector<Json> Controls(const Json& state, const std::string& handler) {
    std::vector<Json> out;
    for (const Json& c : state["controls"])
        if (c["handler"] == handler) out.push_back(c);
    return out;
}

// The count check does not stop the test, so the empty case is guarded before the first control is
// read.
bool Interactable(const Json& state, const std::string& handler) {
    const auto controls = Controls(state, handler);
    EXPECT_EQ(controls.size(), 1u) << handler;
    return !controls.empty() && controls[0]["interactable"].get<bool>();
}

class GalleryReplay : public BrushlingCommand {
protected:
    fs::path Data() { return fs::path(Path("data")); }
    // A photo is a pair of files with the same name in the two folders; the deletion and sharing
    // checks below rely on that pairing.
    void WritePhotos(int n) {
        fs::create_directories(Data() / "Screenshots");
        fs::create_directories(Data() / "Previews");
        for (int i = 0; i < n; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "Screenshot 01-01-2025-10-00-%02d-000.jpg", i);
            WritePicture(Data() / "Screenshots" / name, 320, 200, float(i) / n);
            WritePicture(Data() / "Previews" / name, 80, 50, float(i) / n);
        }
    }
    // Malformed text gives a discarded value here instead of a parse exception.
    Json State(const std::string& file) {
        const std::string text = ReadBytes(Path(file));
        EXPECT_FALSE(text.empty()) << file;
        return Json::parse(text, nullptr, false);
    }
};

}  // namespace

TEST_F(GalleryReplay, BrowseSwipeDeleteAndShareAPhoto) {
    WritePhotos(7);
    const std::string replay =
        Engine::Testing::Harness::FixturesDir() + "/../replays/gallery/browse.replay";
    // The share sheet copies into the pictures folder; no viewer can be found to open it.
    const std::string env = "cd '" + Path("") + "' && env PATH=/nonexistent " +
                            "XDG_PICTURES_DIR='" + Path("pictures") + "'";
    // The run starts in the test's folder, so the files the replay names relatively land where
    // State() reads them. The fixed step of about a sixtieth of a second keeps the timing
    // independent of the machine's speed.
    Outcome run = Brushling(
        "--headless --size 1280x800 --fixed-dt 0.0166667 --scene "
        "Scenes/GalleryShowcase --data-dir '" +
            Data().string() + "' --replay '" + replay + "'",
        env);
    ASSERT_EQ(run.status, 0) << run.output;

    const Json grid = State("grid.json");
    EXPECT_EQ(grid["photos"], 7);
    EXPECT_EQ(Controls(grid, "GaleryItem.Click").size(), 7u);

    // The first photo has no previous one; after a swipe to the left the second has.
    EXPECT_FALSE(Interactable(State("first.json"), "GalleryController.PrevPreview"));
    EXPECT_TRUE(Interactable(State("first.json"), "GalleryController.NextPreview"));
    EXPECT_TRUE(Interactable(State("second.json"), "GalleryController.PrevPreview"));

    EXPECT_EQ(State("confirm.json")["popups"], Json::array({"PopupPhotoDeleteView"}));
    const Json deleted = State("deleted.json");
    EXPECT_EQ(deleted["photos"], 6);
    EXPECT_EQ(deleted["popups"], Json::array());
    // One deletion must remove both files of the pair: 7 - 1 leaves 6 in each folder.
    EXPECT_EQ(FilesIn(Data() / "Screenshots"), 6u);
    EXPECT_EQ(FilesIn(Data() / "Previews"), 6u);

    // Sharing first stops at the parental gate; once that is passed, no popup may remain.
    EXPECT_EQ(State("gate.json")["popups"], Json::array({"PopupParentalControlView"}));
    EXPECT_EQ(State("shared.json")["popups"], Json::array());
    // The photo shown after the deletion went to the share sheet, which copied it out.
    const std::string shared = "ShareScreenshot = " + (Data() / "Previews").string() + "/";
    const size_t at = run.output.find(shared);
    ASSERT_NE(at, std::string::npos) << run.output;
    // The name runs from the end of the prefix to the line's end: with the prefix at 100, 60 long,
    // and the newline at 200, it is the 40 characters from 160.
    const std::string name =
        run.output.substr(at + shared.size(), run.output.find('\n', at) - at - shared.size());
    // The logged path is a preview's, so finding the same name here shows that the photo still has
    // its full-size file.
    EXPECT_TRUE(fs::exists(Data() / "Screenshots" / name)) << name;
    std::vector<std::string> copies;
    for (auto& entry : fs::recursive_directory_iterator(fs::path(Path("pictures"))))
        if (entry.is_regular_file()) copies.push_back(entry.path().filename().string());
    // Comparing the whole list also fails on a second copy or a changed name.
    EXPECT_EQ(copies, std::vector<std::string>{name}) << run.output;

    EXPECT_EQ(Controls(State("closed.json"), "GaleryItem.Click").size(), 6u);
}

TEST_F(GalleryReplay, OverAHundredPhotosAllLoadAndTheNextCaptureShowsTheLimitPopup) {
    fs::create_directories(Data() / "Screenshots");
    fs::create_directories(Data() / "Previews");
    for (int i = 0; i < 101; ++i) {
        char name[64];
        // The index is split into minutes and seconds to keep both below 60: 100 becomes 01-40.
        std::snprintf(name, sizeof name, "Screenshot 01-01-2025-10-%02d-%02d-000.jpg", i / 60,
                      i % 60);
        // Only previews are written, so the 101 photos expected below are counted without any
        // full-size file.
        WritePicture(Data() / "Previews" / name, 8, 5, float(i) / 101);
    }
    const std::string replay =
        Engine::Testing::Harness::FixturesDir() + "/../replays/gallery/limit.replay";
    // The last argument goes in front of the command, hence the trailing `&&`.
    Outcome run = Brushling(
        "--headless --size 1280x800 --fixed-dt 0.0166667 --scene "
        "Scenes/GalleryShowcase --data-dir '" +
            Data().string() + "' --replay '" + replay + "'",
        "cd '" + Path("") + "' &&");
    ASSERT_EQ(run.status, 0) << run.output;
    const Json full = State("full.json");
    EXPECT_EQ(full["photos"], 101);
    EXPECT_EQ(State("limit.json")["popups"], Json::array({"PopupScreenLimitView"}));
    EXPECT_EQ(State("closed.json")["popups"], Json::array());
    EXPECT_EQ(State("closed.json")["photos"], 101);
    // The refused capture must leave no trace: the count stays at 101 and no save is logged.
    EXPECT_EQ(run.output.find("Saved screenshot"), std::string::npos) << run.output;
}
