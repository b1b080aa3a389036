/*
 * Shares files and texts through a backend that records the opened addresses and the clipboard,
 * then checks what reached it and what landed in the pictures folder. The backend is installed on
 * the harness's runtime before the first share, because the share call itself takes only the
 * request. Refused requests must leave a warning and no other trace. The default folder is tested
 * apart, through the process's environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ShareSheetTestSupport.h"
#include "platform/device/ShareSheet.h"
#include "platform/testing/Harness.h"

using Engine::ShareRequest;
namespace fs = std::filesystem;
namespace ShareSheet = Engine::ShareSheet;

TEST(ShareSheet, AFileIsCopiedIntoThePicturesFolderAndOpenedATextGoesToTheClipboard) {
    Engine::Testing::Harness h;
    const auto shares = std::make_shared<ShareSheetTest::RecordedShares>();
    // The test makes neither level of this folder, so the share has to. The spaces in the path
    // show up as %20 in the address below.
    const std::string pictures = h.dataDir() + "/My Pictures/Brushling";
    ShareSheetTest::RecordShares(h.runtime(), shares, pictures);
    const std::string source = h.dataDir() + "/Screenshot 1.jpg";
    ShareSheetTest::WriteJpeg(source, 3, 2);

    EXPECT_TRUE(ShareSheet::Share({"", source, true, "Title"}));
    EXPECT_EQ(shares->urls,
              std::vector<std::string>{"file://" + h.dataDir() +
                                       "/My%20Pictures/Brushling/Screenshot%201.jpg"});
    EXPECT_EQ(ShareSheetTest::ImageWidth(pictures + "/Screenshot 1.jpg"), 3);
    EXPECT_TRUE(ShareSheetTest::FileNames(pictures) ==
                std::vector<std::string>{"Screenshot 1.jpg"});

    // A file with a caption does both: the caption is copied and the file opened. The text alone
    // opens nothing, so two addresses are recorded after three shares.
    EXPECT_TRUE(ShareSheet::Share({"caption", source, true, "Title"}));
    EXPECT_TRUE(ShareSheet::Share({"just text", "", true, "Title"}));
    EXPECT_EQ(shares->clipboard, (std::vector<std::string>{"caption", "just text"}));
    EXPECT_EQ(shares->urls.size(), 2u);
}

TEST(ShareSheet, NothingToShareIsRefusedWithAWarning) {
    Engine::Testing::Harness h;
    const auto shares = std::make_shared<ShareSheetTest::RecordedShares>();
    ShareSheetTest::RecordShares(h.runtime(), shares, h.dataDir() + "/Pictures");
    EXPECT_FALSE(ShareSheet::Share({"", h.dataDir() + "/missing.jpg", true, "T"}));
    EXPECT_FALSE(ShareSheet::Share({"", h.dataDir(), true, "T"}));  // a folder
    EXPECT_FALSE(ShareSheet::Share({"", "", true, "T"}));
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Warning), 3);
    EXPECT_TRUE(shares->urls.empty() && shares->clipboard.empty());
    EXPECT_FALSE(fs::exists(h.dataDir() + "/Pictures"));
}

TEST(ShareSheet, ThePicturesFolderFollowsXdgElseHome) {
    // The value is copied at once because setenv may invalidate the pointer; afterwards the
    // pointer only tells whether the variable was set.
    const char* savedXdg = std::getenv("XDG_PICTURES_DIR");
    const std::string xdg = savedXdg ? savedXdg : "";
    setenv("XDG_PICTURES_DIR", "/srv/pics", 1);
    EXPECT_EQ(ShareSheet::DefaultPicturesFolder("Brushling"), "/srv/pics/Brushling");
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(ShareSheet::DefaultPicturesFolder("Brushling"),
              std::string(std::getenv("HOME")) + "/Pictures/Brushling");
    if (savedXdg) setenv("XDG_PICTURES_DIR", xdg.c_str(), 1);
}
