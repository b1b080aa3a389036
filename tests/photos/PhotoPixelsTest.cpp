// The photo store keeps its pictures on the GPU only: previews, cached full-size pictures and a
// new photo's textures free their CPU pixels once uploaded, still draw, and give their pixels
// back to a reader by decoding their file again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PhotoTestSupport.h"
#include "photos/ScreenshotsController.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/testing/Harness.h"

using namespace Project::App;
using Engine::Color;
using Engine::Texture2D;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;
namespace fs = std::filesystem;

namespace {

// The same file name is used in both folders, which is how a preview and its full-size picture
// belong together.
const std::string Name = "Screenshot 01-01-2025-10-00-00-000.jpg";

// What the texture shows when drawn over a whole target: its middle pixel.
Color Drawn(Texture2D* texture) {
    Engine::RenderTexture target(8, 8);
    Engine::Graphics::Blit(texture, &target);
    // ReadPixels takes from the active target, which Blit has left set to `target`, so nothing may
    // change the active target between the two calls.
    Texture2D read(8, 8);
    read.ReadPixels(Engine::Rect(0, 0, 8, 8), 0, 0);
    // `target` is destroyed when this function returns, so it must not stay the active target.
    Engine::RenderTexture::SetActive(nullptr);
    return read.GetPixel(4, 4);
}

// Alpha is not compared. The default tolerance of 0.03 is between 7 and 8 steps of 255, which
// leaves room for JPEG loss and rounding.
bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The pixels a fresh decode of the file gives.
std::vector<Engine::Color32> Decoded(const std::string& path) {
    // A file that cannot be read or decoded gives an empty list, which cannot equal the pixels of
    // a real picture. The 1×1 size is only a start, as LoadImage takes the size from the file.
    std::vector<uint8_t> bytes;
    std::string error;
    Texture2D texture(1, 1);
    if (!ReadFileWhole(path, &bytes, &error) || !texture.LoadImage(bytes, &error)) return {};
    return texture.GetPixels32();
}

// Each test gets its own harness and scene, and a store with a stepping clock. The folders are
// made here because tests write their JPEGs before calling Load.
class PhotoPixelsTest : public ::testing::Test {
protected:
    PhotoPixelsTest() {
        HarnessOptions options;
        options.graphics = true;
        options.width = 64;
        options.height = 48;
        h = std::make_unique<Harness>(options);
        h->NewScene();
        store = ScreenshotsController::Instance();
        store->SetClock(PhotoTest::SteppingClock());
        fs::create_directories(store->PathToScreenshots());
        fs::create_directories(store->PathToPreviews());
    }
    std::string Full(const std::string& name) const { return store->PathToScreenshots() + name; }
    std::string Preview(const std::string& name) const { return store->PathToPreviews() + name; }

    std::unique_ptr<Harness> h;
    ScreenshotsController* store = nullptr;
    // The three channels differ by at least 0.1, more than Near allows, so a picture with swapped
    // channels fails as surely as a blank one.
    const Color teal{0.1f, 0.6f, 0.5f, 1};
};

TEST_F(PhotoPixelsTest, PhotosReadFromDiskDrawWithoutPixelsAndGiveThemBack) {
    PhotoTest::WriteJpeg(Preview(Name), 16, 12, teal);
    PhotoTest::WriteJpeg(Full(Name), 64, 48, teal);
    store->Load();
    ASSERT_TRUE(h->StepUntil([&] { return store->LoadingProgress() == 1; }, 30));
    Texture2D* full = nullptr;
    // The picture may arrive in a later frame, so the test steps on until the callback has filled
    // `full`.
    store->GetFullScreenByPreviewPath(Preview(Name), [&](Texture2D* t) { full = t; });
    ASSERT_TRUE(h->StepUntil([&] { return full != nullptr; }, 30));

    const struct {
        const char* name;
        Texture2D* texture;
        std::string file;
    } cases[] = {{"preview", store->FindPreview(Preview(Name)), Preview(Name)},
                 {"cached full-size picture", full, Full(Name)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.texture, nullptr);
        // The order of these checks matters: GetPixels32 below brings the CPU pixels back, so the
        // texture must be tested as unreadable, and drawn from the GPU alone, before that call.
        EXPECT_FALSE(c.texture->isReadable());
        EXPECT_TRUE(Near(Drawn(c.texture), teal));
        // A reader gets the file's pixels, exactly, and keeps them.
        EXPECT_EQ(c.texture->GetPixels32(), Decoded(c.file));
        EXPECT_TRUE(c.texture->isReadable());
        EXPECT_TRUE(Near(Drawn(c.texture), teal));
    }
}

TEST_F(PhotoPixelsTest, ANewPhotoKeepsNoPixelsAndItsFilesAreWhole) {
    store->Load();
    auto* camera = h->Create("Camera")->AddComponent<Engine::Camera>();
    camera->backgroundColor = teal;
    std::string fullPath;
    std::unique_ptr<Texture2D> full;
    // The callback is given ownership of the full-size texture. Moving it out keeps it alive after
    // the callback returns, for the checks below.
    store->TakeScreenshot({camera}, [&](const std::string& path, std::unique_ptr<Texture2D> t) {
        fullPath = path;
        full = std::move(t);
    });
    h->Steps(2);
    ASSERT_NE(full, nullptr);
    const std::string previewPath = Preview(fs::path(fullPath).filename().string());
    Texture2D* preview = store->FindPreview(previewPath);
    ASSERT_NE(preview, nullptr);
    for (Texture2D* texture : {full.get(), preview}) {
        EXPECT_FALSE(texture->isReadable()) << texture->name();
        EXPECT_TRUE(Near(Drawn(texture), teal)) << texture->name();
    }
    // Both sides come from decoding the same JPEG, so they must match exactly. Pixels kept from
    // before the lossy encoding would be free to differ, which is why the colour checks use Near
    // instead.
    EXPECT_EQ(full->GetPixels32(), Decoded(fullPath));
    EXPECT_EQ(preview->GetPixels32(), Decoded(previewPath));
    // The 64-pixel-wide screen gives a preview 16 pixels wide.
    EXPECT_EQ(preview->width(), 16);
    EXPECT_TRUE(Near(PhotoTest::ReadJpeg(fullPath).center, teal));
}

// With its file gone, a reader still gets the pixels: from the GPU copy.
TEST_F(PhotoPixelsTest, APreviewWhoseFileWentAwayGivesItsPixelsFromTheGpu) {
    PhotoTest::WriteJpeg(Preview(Name), 16, 12, teal);
    store->Load();
    ASSERT_TRUE(h->StepUntil([&] { return store->LoadingProgress() == 1; }, 30));
    Texture2D* preview = store->FindPreview(Preview(Name));
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->isReadable());
    // The file goes only after loading has finished and the CPU pixels are gone, so neither of
    // them can supply the pixels read next.
    fs::remove(Preview(Name));
    // This is the middle of the 16×12 preview. The tolerance is wider here, 0.05 or about 13 steps
    // of 255.
    EXPECT_TRUE(Near(preview->GetPixel(8, 6), teal, 0.05f));
    EXPECT_EQ(preview->GetPixels32().size(), 16u * 12u);
    // Falling back to the GPU copy is a normal path, so it must not log an error.
    EXPECT_EQ(h->log().Count(Engine::LogLevel::Error), 0);
}

}  // namespace
