/*
 * Checks Texture2D from its pixels in memory to its copy on the GPU: addressing, encoding and
 * decoding, loading from bytes and asset files, scaling, compression, and getting freed pixels
 * back. FillPattern supplies contents in which a swapped, flipped or lost pixel shows. Tests of
 * the GPU copy use WithGraphics, draw the texture into a RenderTexture with Blit and read the
 * result back with ReadPixels. Others create a plain Harness for its log or its asset lookup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/Resources.h"
#include "platform/render/Graphics.h"
#include "platform/render/JpegCodec.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

HarnessOptions WithGraphics() {
    HarnessOptions o;
    o.graphics = true;
    o.width = 32;
    o.height = 24;
    return o;
}

// Every pixel different: x in red, y in green, a checker in blue.
void FillPattern(Texture2D& t) {
    // Products stay within a byte up to x = 19 (247) and y = 8 (232), so the textures here, at
    // most 16 by 8, get rising values without wrapping.
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            t.SetPixel(x, y,
                       Color32(uint8_t(x * 13), uint8_t(y * 29), (x + y) % 2 ? 200 : 40).ToColor());
}

}  // namespace

TEST(Texture2D, PixelsAreAddressedFromTheBottomLeft) {
    Texture2D t(4, 3);
    t.SetPixel(1, 0, Color::red());
    t.SetPixel(9, 9, Color::blue());  // outside: ignored
    // Pixels are stored row by row from the bottom, so (1, 0) is index 0 * 4 + 1 = 1.
    EXPECT_EQ(t.GetPixels32()[1], Color32(255, 0, 0, 255));
    EXPECT_EQ(Color32::From(t.GetPixel(-5, -5)), Color32(0, 0, 0, 0));  // clamped to (0, 0)

    Harness h;  // for the log
    // The texture holds 4 * 3 = 12 pixels, so 5 are refused as a whole: the call logs and the red
    // pixel set earlier survives.
    EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(5)));
    EXPECT_TRUE(h.log().Contains("SetPixels32"));
    EXPECT_EQ(t.GetPixels32()[1], Color32(255, 0, 0, 255));

    // Files and captures are top row first: the texture's row 0 is the image's last.
    const Image image = t.ToImage();
    // With three rows, texture row 0 becomes image row 2, which is where the red pixel turns up.
    EXPECT_EQ(image.pixel(1, 2)[0], 255);
    Image decoded;
    ASSERT_TRUE(DecodePng(t.EncodeToPNG(), &decoded, nullptr));
    EXPECT_EQ(decoded.rgba, image.rgba);

    ASSERT_TRUE(t.Reinitialize(2, 2));
    // Reinitialize keeps nothing of the old contents: the result is 2 * 2 default pixels.
    EXPECT_EQ(t.GetPixels32(), std::vector<Color32>(4));
}

TEST(Texture2D, LoadsPngAndJpegBytes) {
    Harness h;
    Texture2D source(16, 8);
    FillPattern(source);

    // Starting at 1 by 1 shows that LoadImage takes its size from the bytes, not from the texture.
    Texture2D fromPng(1, 1);
    ASSERT_TRUE(fromPng.LoadImage(source.EncodeToPNG()));
    EXPECT_EQ(fromPng.width(), 16);
    EXPECT_EQ(fromPng.GetPixels32(), source.GetPixels32());

    Texture2D fromJpg(1, 1);
    ASSERT_TRUE(fromJpg.LoadImage(source.EncodeToJPG(100)));
    ASSERT_EQ(fromJpg.height(), 8);
    // Lossy, but the bottom-left stays bottom-left.
    EXPECT_NEAR(fromJpg.GetPixel(15, 0).r, source.GetPixel(15, 0).r, 0.15f);
    // Green at (0, 7) is 7 * 29 = 203, about 0.8, while row 0 has 0. An upside-down decode would
    // miss by far more than the 0.15 allowed for JPEG loss.
    EXPECT_NEAR(fromJpg.GetPixel(0, 7).g, source.GetPixel(0, 7).g, 0.15f);
    EXPECT_TRUE(h.log().lines().empty());
}

TEST(Texture2D, BadImageBytesLeaveTheTextureUnchanged) {
    Harness h;
    Texture2D source(6, 4);
    FillPattern(source);
    std::vector<uint8_t> truncatedPng = source.EncodeToPNG();
    // A PNG signature and header chunk take 8 + 25 = 33 bytes, so the cut leaves a readable size
    // but no pixel data.
    truncatedPng.resize(40);
    // In order: no bytes at all, a format that isn't accepted, a PNG that stops early, and a JPEG
    // start followed by nonsense.
    const std::vector<std::vector<uint8_t>> cases = {
        {}, {'G', 'I', 'F', '8', '9', 'a'}, truncatedPng, {0xFF, 0xD8, 0xFF, 0x00, 0x01}};
    for (const auto& bytes : cases) {
        // Clearing the log for each case lets the check below demand exactly one error from each.
        h.log().Clear();
        Texture2D t(3, 2);
        // A coloured pixel makes it visible if a failed load wipes or replaces the contents.
        t.SetPixel(0, 0, Color::green());
        const auto before = t.GetPixels32();
        EXPECT_FALSE(t.LoadImage(bytes)) << bytes.size() << " bytes";
        ASSERT_EQ(h.log().Count(LogLevel::Error), 1);
        EXPECT_NE(h.log().lines()[0].text.find("LoadImage"), std::string::npos);
        EXPECT_EQ(t.width(), 3);
        EXPECT_EQ(t.GetPixels32(), before);
    }
}

TEST(Texture2D, LoadsFromAssetFilesAndRefusesDamagedOnes) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(testing::TempDir()) / "texture-assets";
    fs::create_directories(root / "Textures");
    Texture2D source(5, 3);
    FillPattern(source);
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the harness reads the file.
    auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream(root / "Textures" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    write("Good.png", source.EncodeToPNG());
    write("Photo.jpg", source.EncodeToJPG(90));
    write("Broken.png", {'n', 'o', 'p', 'e'});

    HarnessOptions o;
    // The extra root is part of the options, so the files and this setting come before the
    // harness. Assets are then asked for by path without extension.
    o.extraAssetRoots = {root.string()};
    Harness h(o);
    Texture2D* good = Resources::Load<Texture2D>("Textures/Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->GetPixels32(), source.GetPixels32());
    ASSERT_NE(Resources::Load<Texture2D>("Textures/Photo"), nullptr);
    EXPECT_EQ(Resources::Load<Texture2D>("Textures/Photo")->width(), 5);

    // A damaged file gives null and one error that names the file, instead of an empty texture.
    EXPECT_EQ(Resources::Load<Texture2D>("Textures/Broken"), nullptr);
    ASSERT_EQ(h.log().Count(LogLevel::Error), 1);
    EXPECT_NE(h.log().lines()[0].text.find("Broken.png: not a valid image"), std::string::npos);
    fs::remove_all(root);
}

TEST(Texture2D, QuarterSizeIsBilinear) {
    // A ramp stays a ramp: each output pixel is the source's value at its centre.
    Texture2D ramp(64, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x)
            ramp.SetPixel(x, y, Color32(uint8_t(x * 4), 100, 0, 255).ToColor());
    const auto quarter = ramp.Scaled(16, 2);
    ASSERT_EQ(quarter->width(), 16);
    ASSERT_EQ(quarter->height(), 2);
    // Output pixel x covers source columns 4x to 4x + 3, whose centre is 4x + 1.5. For x = 2 that
    // is 9.5, so red should be 9.5 * 4 = 38. The outer two pixels on each side are skipped, as
    // filtering at the border can bend the ramp.
    for (int x = 2; x < 14; ++x) {
        const auto p = Color32::From(quarter->GetPixel(x, 1));
        EXPECT_NEAR(p.r, (4 * x + 1.5) * 4, 1.0) << x;
        EXPECT_EQ(p.g, 100);
        EXPECT_EQ(p.a, 255);
    }
    // A hard edge is softened, not aliased.
    Texture2D edge(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            edge.SetPixel(x, y, x < 4 ? Color::black() : Color::white());
    ASSERT_TRUE(edge.Resize(4, 4));
    // Output pixels 1 and 2 lie on either side of the edge between source columns 3 and 4.
    // Averaging just the two columns under each would give exactly 0 and 1, so the limits require
    // a wider filter, and symmetry makes the two values add up to 1.
    const float left = edge.GetPixel(1, 2).r, right = edge.GetPixel(2, 2).r;
    EXPECT_GT(left, 0.05f);
    EXPECT_LT(right, 0.95f);
    EXPECT_NEAR(left + right, 1.0f, 0.02f);
}

TEST(Texture2D, CompressReportsWhatHappenedAndKeepsPixelsReadable) {
    Harness h(WithGraphics());
    ASSERT_TRUE(h.hasGraphics());
    for (bool highQuality : {false, true}) {
        Texture2D t(16, 16);
        // The colours meet at x = 8, a multiple of the usual 4-pixel block, so no block has to
        // hold both.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                t.SetPixel(x, y, x < 8 ? Color(0.9f, 0.2f, 0.1f) : Color(0.1f, 0.3f, 0.9f));
        t.filterMode = FilterMode::Point;
        t.Apply();
        const auto before = t.GetPixels32();
        // Compression may be unavailable, so either answer is accepted as long as isCompressed and
        // format agree with it. The pixels in memory must stay exact in both cases.
        const bool compressed = t.Compress(highQuality);
        EXPECT_EQ(t.isCompressed(), compressed);
        EXPECT_EQ(t.format() != TextureFormat::RGBA32, compressed);
        EXPECT_EQ(t.GetPixels32(), before);
        if (!compressed) continue;
        // The GPU copy still draws the same picture, within block-coding error.
        RenderTexture target(16, 16);
        Graphics::Blit(&t, &target);
        Texture2D back(16, 16);
        // ReadPixels reads the render texture that Blit left active. It is deactivated right
        // afterwards, before target goes out of scope.
        back.ReadPixels(Rect(0, 0, 16, 16), 0, 0);
        RenderTexture::SetActive(nullptr);
        // Two columns from each half, at its outer and inner side, are enough since each half has
        // one colour.
        for (int x : {1, 6, 9, 14}) {
            const Color want = t.GetPixel(x, 5), got = back.GetPixel(x, 5);
            EXPECT_NEAR(got.r, want.r, 0.05f) << x;
            EXPECT_NEAR(got.b, want.b, 0.05f) << x;
        }
    }
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
    EXPECT_EQ(GraphicsDevice::TakeGlErrors(), "");
}

// Every way of reading a texture whose pixels were freed gets them back: from the source it was
// given, or without one from the GPU copy.
TEST(Texture2D, ReadersOfFreedPixelsGetThemBack) {
    Harness h(WithGraphics());
    ASSERT_TRUE(h.hasGraphics());
    Texture2D pattern(6, 4);
    FillPattern(pattern);
    const std::vector<Color32> want = pattern.GetPixels32();
    struct Reader {
        const char* name;
        std::function<std::vector<Color32>(Texture2D&)> read;
    };
    const Reader readers[] = {
        {"GetPixels32", [](Texture2D& t) { return t.GetPixels32(); }},
        {"GetPixel",
         [](Texture2D& t) {
             std::vector<Color32> out;
             for (int y = 0; y < t.height(); ++y)
                 for (int x = 0; x < t.width(); ++x)
                     out.push_back(Color32::From(t.GetPixel(x, y)));
             return out;
         }},
        {"SetPixel keeps the others",
         [&](Texture2D& t) {
             // Writing back the value the pixel already had means the result matches only if the
             // other 23 pixels were restored before the write.
             t.SetPixel(0, 0, want[0].ToColor());
             return t.GetPixels32();
         }},
        {"EncodeToPNG",
         [](Texture2D& t) {
             Texture2D back(1, 1);
             back.LoadImage(t.EncodeToPNG());
             return back.GetPixels32();
         }},
        {"Scaled to its own size", [](Texture2D& t) { return t.Scaled(6, 4)->GetPixels32(); }},
        {"Apply, then read",
         [](Texture2D& t) {
             t.Apply();
             return t.GetPixels32();
         }},
    };
    for (bool withSource : {true, false}) {
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(reader.name) +
                         (withSource ? ", from its source" : ", from the GPU"));
            // Each reader gets a new texture, because a read makes the pixels readable again and
            // would spoil the next case.
            Texture2D t(6, 4);
            t.filterMode = FilterMode::Point;
            ASSERT_TRUE(t.SetPixels32(want));
            // Apply uploads the pixels before they are freed; without a source the GPU copy is all
            // that remains to restore them from.
            t.Apply();
            int asked = 0;
            // The source fills an image with the top row first, as files have it, and returns true
            // for success. Passing null selects the way back from the GPU.
            t.MakeNoLongerReadable(withSource ? Texture2D::PixelSource([&](Image* image) {
                ++asked;
                *image = pattern.ToImage();
                return true;
            })
                                              : nullptr);
            EXPECT_FALSE(t.isReadable());
            EXPECT_EQ(reader.read(t), want);
            EXPECT_TRUE(t.isReadable());
            // The source is asked once even by the GetPixel reader, which makes 24 reads: the
            // first restores all the pixels and the rest find them in memory.
            EXPECT_EQ(asked, withSource ? 1 : 0);
        }
    }
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

// Textures loaded as assets are drawn, not read: with a GL context they keep only their GPU copy
// and read their file again for a reader.
TEST(Texture2D, AssetTexturesKeepOnlyTheirGpuCopy) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(testing::TempDir()) / "texture-assets-gpu";
    fs::create_directories(root / "Textures");
    Texture2D source(5, 3);
    FillPattern(source);
    const std::vector<uint8_t> png = source.EncodeToPNG();
    std::ofstream(root / "Textures" / "Icon.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));

    HarnessOptions o = WithGraphics();
    o.extraAssetRoots = {root.string()};
    Harness h(o);
    Texture2D* icon = Resources::Load<Texture2D>("Textures/Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->isReadable());
    // Point filtering at equal size copies texels one to one, so the drawn result can be compared
    // exactly.
    icon->filterMode = FilterMode::Point;
    RenderTexture target(5, 3);
    Graphics::Blit(icon, &target);
    Texture2D drawn(5, 3);
    drawn.ReadPixels(Rect(0, 0, 5, 3), 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(drawn.GetPixels32(), source.GetPixels32());
    // This read goes back to the file, so the directory is removed only after it. The drawn copy
    // was checked first, while the pixels were still only on the GPU.
    EXPECT_EQ(icon->GetPixels32(), source.GetPixels32());
    fs::remove_all(root);
}
