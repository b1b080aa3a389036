// The photo store reading what it finds in its folders: damaged and oversized images, entries
// that are not plain files, links that lead out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "PhotoTestSupport.h"
#include "photos/ScreenshotsController.h"
#include "platform/render/Image.h"
#include "platform/render/PngCodec.h"
#include "platform/testing/Harness.h"

using namespace Project::App;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;
namespace fs = std::filesystem;

namespace {

const std::string Good = "Screenshot 01-01-2025-10-00-00-000.jpg";

std::vector<uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> JpegOf(int width, int height) {
    Engine::Texture2D texture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture.SetPixel(x, y, Engine::Color(float(x) / width, float(y) / height, 0.5f, 1));
    return texture.EncodeToJPG(75);
}

struct EntryCase {
    const char* what;
    std::function<void(const std::string& path, const std::string& outside)> make;
};

class PhotoLoadingTest : public ::testing::Test {
protected:
    // Previews are a quarter of a 64×48 screen: 16×12.
    void Start() {
        HarnessOptions options;
        options.width = 64;
        options.height = 48;
        h = std::make_unique<Harness>(options);
        h->NewScene();
        store = ScreenshotsController::Instance();
        fs::create_directories(store->PathToScreenshots());
        fs::create_directories(store->PathToPreviews());
        PhotoTest::WriteJpeg(Preview(Good), 16, 12);
        PhotoTest::WriteJpeg(Full(Good), 64, 48);
    }
    std::string Full(const std::string& name) const { return store->PathToScreenshots() + name; }
    std::string Preview(const std::string& name) const { return store->PathToPreviews() + name; }
    void Place(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::string error;
        ASSERT_TRUE(WriteFileWhole(path, bytes, &error)) << error;
    }
    // A file outside both photo folders.
    std::string Outside() const { return h->dataDir() + "/elsewhere.jpg"; }
    // One entry beside a good photo: the listing finishes without it and says so.
    void ExpectSkipped(const EntryCase& c) {
        Start();
        PhotoTest::WriteJpeg(Outside(), 16, 12);
        const std::string name = "Screenshot 05-01-2025-10-00-00-000.jpg";
        c.make(Preview(name), Outside());
        ASSERT_TRUE(LoadAll());
        EXPECT_EQ(store->FindPreview(Preview(name)), nullptr);
        EXPECT_NE(store->FindPreview(Preview(Good)), nullptr);
        EXPECT_EQ(store->Previews().size(), 1u);
        EXPECT_TRUE(h->log().Contains("Skipped " + Preview(name)));
    }
    // Loads the listing; false when it never finishes.
    bool LoadAll() {
        store->Load();
        return h->StepUntil([&] { return store->LoadingProgress() == 1; }, 60);
    }

    std::unique_ptr<Harness> h;
    ScreenshotsController* store = nullptr;
};

struct SizeCase {
    const char* what;
    std::function<std::vector<uint8_t>()> bytes;
    int width, height;   // the preview as held; 0: refused
    const char* logged;  // part of the error line when refused
};

// A preview's size is known from its header: one larger than any screen's quarter is refused
// before anything is decoded, a large one that is allowed decodes only as large as this screen
// needs, and one whose decoder reports damage is left out.
TEST_F(PhotoLoadingTest, PreviewsAreHeldNoLargerThanTheScreenNeeds) {
    const std::vector<SizeCase> cases = {
        {"a JPEG larger than a preview can be", [] { return JpegOf(2400, 1200); }, 0, 0,
         "2400x1200"},
        {"a PNG named .jpg, larger than a preview can be",
         [] { return Engine::EncodePng(Engine::Image::Filled(1200, 2400, 9, 9, 9)); }, 0, 0,
         "1200x2400"},
        {"a truncated JPEG",
         [] {
             std::vector<uint8_t> bytes = JpegOf(160, 120);
             bytes.resize(bytes.size() * 2 / 3);
             return bytes;
         },
         0, 0, "JPEG"},
        // Decoded at 1/8 (125×100), still more than twice the 16×12 a preview takes here:
        // resampled to the smallest size of its shape that covers that.
        {"a large JPEG within bounds", [] { return JpegOf(1000, 800); }, 16, 13, nullptr},
        {"a large PNG within bounds",
         [] { return Engine::EncodePng(Engine::Image::Filled(1000, 800, 9, 9, 9)); }, 16, 13,
         nullptr},
        {"a portrait JPEG on a landscape screen", [] { return JpegOf(480, 640); }, 12, 16, nullptr},
        {"a preview of this screen", [] { return JpegOf(16, 12); }, 16, 12, nullptr},
        // 3/4 is the smallest TurboJPEG scale that still covers 16×12.
        {"a preview of a larger screen", [] { return JpegOf(24, 18); }, 18, 14, nullptr},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        const std::string name = "Screenshot 02-01-2025-10-00-00-000.jpg";
        Place(Preview(name), c.bytes());
        ASSERT_TRUE(LoadAll());
        ASSERT_NE(store->FindPreview(Preview(Good)), nullptr);
        Engine::Texture2D* held = store->FindPreview(Preview(name));
        if (c.width == 0) {
            EXPECT_EQ(held, nullptr);
            EXPECT_EQ(store->Previews().size(), 1u);
            EXPECT_TRUE(h->log().Contains("Cannot load photo " + Preview(name) + ": "));
            EXPECT_TRUE(h->log().Contains(c.logged)) << c.logged;
        } else {
            ASSERT_NE(held, nullptr);
            EXPECT_EQ(held->width(), c.width);
            EXPECT_EQ(held->height(), c.height);
        }
        h.reset();
    }
}

// A 3 KB file whose header claims 16000×16000 would take gigabytes if it were decoded.
TEST_F(PhotoLoadingTest, APreviewClaimingAHugeSizeIsRefusedFromItsHeader) {
    Start();
    const std::string name = "Screenshot 03-01-2025-10-00-00-000.jpg";
    Place(Preview(name), FileBytes(fs::path(Harness::FixturesDir()) /
                                   "Damaged/preview-3KB-claims-16000x16000.jpg"));
    ASSERT_TRUE(LoadAll());
    EXPECT_EQ(store->FindPreview(Preview(name)), nullptr);
    EXPECT_NE(store->FindPreview(Preview(Good)), nullptr);
    EXPECT_TRUE(h->log().Contains("16000x16000"));
}

// A full-size photo is allowed up to the largest screen, decoded no larger than this one.
TEST_F(PhotoLoadingTest, AFullSizePhotoIsBoundedByTheLargestScreen) {
    Start();
    Engine::Texture2D* shown = nullptr;
    Place(Full(Good), JpegOf(640, 480));
    store->Load();
    ASSERT_TRUE(h->StepUntil([&] { return store->LoadingProgress() == 1; }, 60));
    store->GetFullScreenByPreviewPath(Preview(Good), [&](Engine::Texture2D* t) { shown = t; });
    ASSERT_TRUE(h->StepUntil([&] { return shown != nullptr; }, 5));
    EXPECT_EQ(shown->width(), 80);  // 1/8 covers 64×48
    EXPECT_EQ(shown->height(), 60);

    const std::string big = "Screenshot 04-01-2025-10-00-00-000.jpg";
    PhotoTest::WriteJpeg(Preview(big), 16, 12);
    Place(Full(big), JpegOf(9000, 8));
    shown = nullptr;
    store->GetFullScreenByPreviewPath(Preview(big), [&](Engine::Texture2D* t) { shown = t; });
    h->Steps(5);
    EXPECT_EQ(shown, nullptr);
    EXPECT_TRUE(h->log().Contains("Cannot load photo " + Full(big) + ": "));
    EXPECT_TRUE(h->log().Contains("9000x8"));
}

// Whatever sits in the preview folder, only plain files are read, nothing waits, and the
// listing finishes with every good photo.
TEST_F(PhotoLoadingTest, EntriesThatAreNotPlainFilesAreSkippedWithALogLine) {
    const std::vector<EntryCase> cases = {
        {"a folder",
         [](const std::string& path, const std::string&) { fs::create_directories(path); }},
        {"a FIFO", [](const std::string& path,
                      const std::string&) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a link to a file outside",
         [](const std::string& path, const std::string& outside) {
             fs::create_symlink(outside, path);
         }},
        {"a link to a preview of the store",
         [](const std::string& path, const std::string&) {
             fs::create_symlink(fs::path(path).parent_path() / Good, path);
         }},
        {"a dangling link",
         [](const std::string& path, const std::string&) {
             fs::create_symlink("/nonexistent/photo.jpg", path);
         }},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSkipped(c);
        h.reset();
    }
}

// The listing vouches for previews only: the full-size file is checked again when it is read.
TEST_F(PhotoLoadingTest, AFullSizePhotoThatIsALinkIsNotFollowed) {
    Start();
    PhotoTest::WriteJpeg(Outside(), 64, 48, Engine::Color::red());
    fs::remove(Full(Good));
    fs::create_symlink(Outside(), Full(Good));
    ASSERT_TRUE(LoadAll());
    bool called = false;
    store->GetFullScreenByPreviewPath(Preview(Good), [&](Engine::Texture2D*) { called = true; });
    h->Steps(5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(h->log().Contains("Cannot load photo " + Full(Good) + ": "));
    EXPECT_TRUE(h->log().Contains("link"));
    EXPECT_TRUE(store->CachedFullScreenPaths().empty());
}

// A photo folder that is itself a link is not followed either.
TEST_F(PhotoLoadingTest, PhotoFoldersThatAreLinksAreNotFollowed) {
    Start();
    const std::string elsewhere = h->dataDir() + "/elsewhere/";
    fs::create_directories(elsewhere);
    PhotoTest::WriteJpeg(elsewhere + Good, 16, 12);
    fs::remove_all(store->PathToPreviews());
    fs::create_directory_symlink(elsewhere, fs::path(store->PathToPreviews()).parent_path());
    ASSERT_TRUE(LoadAll());
    EXPECT_TRUE(store->Previews().empty());
    EXPECT_TRUE(h->log().Contains("Skipped " + store->PathToPreviews() + ": a link"));

    // The full-size folder, read on demand: refused at the read.
    fs::remove(fs::path(store->PathToPreviews()).parent_path());
    fs::create_directories(store->PathToPreviews());
    PhotoTest::WriteJpeg(Preview(Good), 16, 12);
    fs::remove_all(store->PathToScreenshots());
    fs::create_directory_symlink(elsewhere, fs::path(store->PathToScreenshots()).parent_path());
    bool called = false;
    store->GetFullScreenByPreviewPath(Preview(Good), [&](Engine::Texture2D*) { called = true; });
    h->Steps(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(h->log().Contains("Cannot load photo " + Full(Good) + ": "));
    EXPECT_TRUE(h->log().Contains("its folder is a link"));
}

}  // namespace
