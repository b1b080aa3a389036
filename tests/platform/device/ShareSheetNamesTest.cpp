// A shared file whose name is already in the pictures folder never replaces what is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ShareSheetTestSupport.h"
#include "platform/device/ShareSheet.h"
#include "platform/testing/Harness.h"

namespace fs = std::filesystem;
namespace ShareSheet = Engine::ShareSheet;

namespace {

// Reads in binary, so the text compares byte for byte. A file that cannot be opened gives an empty
// string, which makes a missing copy fail its comparison rather than throw.
std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the bytes can be read back or shared
// by the next one. The folder has to exist already, because a stream creates the file but not its
// parents.
void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(ShareSheetNames, ATakenNameCountsUpItsNumberAndKeepsWhatWasThere) {
    // Each row gives the shared name, the names already taken and the name the copy must get. A
    // number at the end of the name counts up past taken ones, and 999 grows to 1000 instead of
    // wrapping. A name without a number goes from "photo" to "photo 2".
    const struct {
        const char* shared;
        std::vector<const char*> taken;
        const char* copy;
    } cases[] = {
        {"Screenshot 17-12-2024-15-08-05-042.jpg",
         {"Screenshot 17-12-2024-15-08-05-042.jpg"},
         "Screenshot 17-12-2024-15-08-05-043.jpg"},
        {"Screenshot 17-12-2024-15-08-05-042.jpg",
         {"Screenshot 17-12-2024-15-08-05-042.jpg", "Screenshot 17-12-2024-15-08-05-043.jpg"},
         "Screenshot 17-12-2024-15-08-05-044.jpg"},
        {"Screenshot 17-12-2024-15-08-05-999.jpg",
         {"Screenshot 17-12-2024-15-08-05-999.jpg"},
         "Screenshot 17-12-2024-15-08-05-1000.jpg"},
        {"photo.jpg", {"photo.jpg"}, "photo 2.jpg"},
        {"photo.jpg", {"photo.jpg", "photo 2.jpg"}, "photo 3.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copy);
        // Built anew for each row: the file count at the end holds only if the folder starts
        // without the previous row's files.
        Engine::Testing::Harness h;
        const auto shares = std::make_shared<ShareSheetTest::RecordedShares>();
        const fs::path pictures = fs::path(h.dataDir()) / "Pictures";
        ShareSheetTest::RecordShares(h.runtime(), shares, pictures.string());
        fs::create_directories(pictures);
        for (const char* name : c.taken)
            Write(pictures / name, std::string("kept ") + name);
        // The source has the name of a taken file but other contents, so an equal name alone
        // cannot pass for an existing copy.
        const fs::path source = fs::path(h.dataDir()) / c.shared;
        Write(source, "the shared photo");

        ASSERT_TRUE(ShareSheet::Share({"", source.string(), true, "T"}));
        EXPECT_EQ(shares->urls,
                  std::vector<std::string>{ShareSheet::FileUrl((pictures / c.copy).string())});
        EXPECT_EQ(Text(pictures / c.copy), "the shared photo");
        for (const char* name : c.taken)
            EXPECT_EQ(Text(pictures / name), std::string("kept ") + name);
        // The one extra entry is the copy; a temporary file left beside it would raise the count.
        EXPECT_EQ(ShareSheetTest::FileNames(pictures.string()).size(), c.taken.size() + 1);
    }
}

// Sharing one photo twice opens the copy made the first time instead of making another.
TEST(ShareSheetNames, TheSameFileSharedAgainReusesItsCopy) {
    Engine::Testing::Harness h;
    const auto shares = std::make_shared<ShareSheetTest::RecordedShares>();
    const fs::path pictures = fs::path(h.dataDir()) / "Pictures";
    ShareSheetTest::RecordShares(h.runtime(), shares, pictures.string());
    fs::create_directories(pictures);
    // The first share passes over this different photo and makes "a 2.jpg". The second finds its
    // own contents there and stops, so no "a 3.jpg" appears.
    Write(pictures / "a 1.jpg", "another photo");
    const fs::path source = fs::path(h.dataDir()) / "a 1.jpg";
    Write(source, "this photo");

    ASSERT_TRUE(ShareSheet::Share({"", source.string(), true, "T"}));
    ASSERT_TRUE(ShareSheet::Share({"", source.string(), true, "T"}));
    const std::string url = ShareSheet::FileUrl((pictures / "a 2.jpg").string());
    EXPECT_EQ(shares->urls, (std::vector<std::string>{url, url}));
    EXPECT_EQ(ShareSheetTest::FileNames(pictures.string()),
              (std::vector<std::string>{"a 1.jpg", "a 2.jpg"}));
}

// A link in the pictures folder holds its name like a file and is not written through.
TEST(ShareSheetNames, ALinkInThePicturesFolderIsNeitherFollowedNorReplaced) {
    Engine::Testing::Harness h;
    const auto shares = std::make_shared<ShareSheetTest::RecordedShares>();
    const fs::path pictures = fs::path(h.dataDir()) / "Pictures";
    ShareSheetTest::RecordShares(h.runtime(), shares, pictures.string());
    fs::create_directories(pictures);
    const fs::path elsewhere = fs::path(h.dataDir()) / "elsewhere.jpg";
    // The target does not exist, so a check that follows links would call this name free.
    fs::create_symlink(elsewhere, pictures / "b 1.jpg");  // dangling
    fs::create_symlink(elsewhere, pictures / "b 1.jpg.part");
    const fs::path source = fs::path(h.dataDir()) / "b 1.jpg";
    Write(source, "this photo");

    ASSERT_TRUE(ShareSheet::Share({"", source.string(), true, "T"}));
    // Writing through either link would have created this file.
    EXPECT_FALSE(fs::exists(elsewhere));
    EXPECT_TRUE(fs::is_symlink(pictures / "b 1.jpg"));
    EXPECT_EQ(Text(pictures / "b 2.jpg"), "this photo");
}
