// Images from outside are sized from their header: refused beyond their bounds before anything is
// decoded, and a JPEG larger than it is shown decodes at a reduced scale.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "platform/render/ImageBounds.h"
#include "platform/render/JpegCodec.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Texture2D.h"
#include "platform/testing/Harness.h"

using namespace Engine;

namespace {

Image Noise(int w, int h) {
    Image image = Image::Filled(w, h, 0, 0, 0);
    uint32_t seed = 1;
    for (size_t i = 0; i < image.rgba.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        image.rgba[i] = uint8_t(seed >> 24);
    }
    return image;
}

std::vector<uint8_t> Jpeg(int w, int h) {
    return EncodeJpeg(Image::Filled(w, h, 200, 100, 50), 75);
}

void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// A PNG with `channels` channels (grey, grey + alpha, RGB, RGBA) of the image's first ones.
std::vector<uint8_t> PngWithChannels(const Image& image, int channels) {
    std::vector<uint8_t> packed;
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        for (int c = 0; c < channels; ++c)
            packed.push_back(image.rgba[i + (channels == 2 && c == 1 ? 3 : size_t(c))]);
    std::vector<uint8_t> bytes;
    stbi_write_png_to_func(Append, &bytes, image.width, image.height, channels, packed.data(),
                           image.width * channels);
    return bytes;
}

}  // namespace

TEST(ImageBounds, SidesAreComparedInEitherOrientation) {
    const ImageBounds bounds{.maxLongSide = 100, .maxShortSide = 50};
    EXPECT_TRUE(bounds.Allows(100, 50));
    EXPECT_TRUE(bounds.Allows(50, 100));
    EXPECT_FALSE(bounds.Allows(101, 10));
    EXPECT_FALSE(bounds.Allows(10, 101));
    EXPECT_FALSE(bounds.Allows(60, 60));
    EXPECT_FALSE(bounds.Allows(0, 10));
    EXPECT_NE(bounds.Refusal(60, 60).find("60x60"), std::string::npos);
}

TEST(ImageBounds, ImagesBeyondTheirBoundsAreRefusedFromTheHeader) {
    const ImageBounds bounds{.maxLongSide = 64, .maxShortSide = 48};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"JPEG at the bounds", Jpeg(64, 48), true},
        {"JPEG turned", Jpeg(48, 64), true},
        {"JPEG too wide", Jpeg(65, 8), false},
        {"PNG at the bounds", EncodePng(Image::Filled(48, 64, 1, 2, 3)), true},
        {"PNG too tall", EncodePng(Image::Filled(8, 65, 1, 2, 3)), false},
        {"PNG too large both ways", EncodePng(Image::Filled(49, 49, 1, 2, 3)), false},
    };
    Testing::Harness h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Texture2D texture(2, 2);
        std::string error;
        EXPECT_EQ(texture.LoadImage(c.bytes, &error, bounds), c.accepted) << error;
        if (!c.accepted) {
            EXPECT_NE(error.find("more than the 64x48 allowed"), std::string::npos) << error;
            EXPECT_EQ(texture.width(), 2);
        }
    }
}

// The smallest TurboJPEG scale whose result still covers the size the image is shown at.
TEST(ImageBounds, ALargeJpegDecodesAtTheSmallestScaleThatCoversItsUse) {
    struct Case {
        int width, height, fitLong, fitShort, decodedWidth, decodedHeight;
    };
    const Case cases[] = {
        {800, 600, 100, 75, 100, 75},    // 1/8
        {800, 600, 101, 75, 200, 150},   // 1/8 falls one pixel short: 1/4
        {600, 800, 100, 75, 75, 100},    // turned
        {800, 600, 700, 10, 700, 525},   // 7/8
        {800, 600, 900, 700, 800, 600},  // smaller than its use: as it is
        {801, 601, 0, 0, 801, 601},      // no fit size: as it is
        {30, 20, 1, 1, 4, 3},            // scaled sides round up
    };
    const std::vector<uint8_t> noisy = EncodeJpeg(Noise(800, 600), 75);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " for " +
                     std::to_string(c.fitLong) + "x" + std::to_string(c.fitShort));
        const std::vector<uint8_t> bytes =
            c.width == 800 && c.height == 600 ? noisy : Jpeg(c.width, c.height);
        Image out;
        std::string error;
        ASSERT_TRUE(
            DecodeJpeg(bytes, &out, &error, {.fitLongSide = c.fitLong, .fitShortSide = c.fitShort}))
            << error;
        EXPECT_EQ(out.width, c.decodedWidth);
        EXPECT_EQ(out.height, c.decodedHeight);
        EXPECT_TRUE(out.valid());
    }
}

// A PNG has no reduced-scale decoding: one loaded at twice its use or more is resampled to the
// smallest size of its shape that covers it.
TEST(ImageBounds, ALargePngIsResampledToItsUseOnceLoaded) {
    struct Case {
        int width, height, fitLong, fitShort, heldWidth, heldHeight;
    };
    const Case cases[] = {
        {400, 300, 100, 75, 100, 75},  {300, 400, 100, 75, 75, 100}, {400, 300, 100, 10, 100, 75},
        {199, 150, 100, 75, 199, 150}, {400, 300, 0, 0, 400, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " for " +
                     std::to_string(c.fitLong) + "x" + std::to_string(c.fitShort));
        Texture2D texture(1, 1);
        std::string error;
        ASSERT_TRUE(texture.LoadImage(EncodePng(Image::Filled(c.width, c.height, 10, 200, 30)),
                                      &error,
                                      {.fitLongSide = c.fitLong, .fitShortSide = c.fitShort}))
            << error;
        EXPECT_EQ(texture.width(), c.heldWidth);
        EXPECT_EQ(texture.height(), c.heldHeight);
        EXPECT_NEAR(texture.GetPixel(c.heldWidth / 2, c.heldHeight / 2).g, 200 / 255.0f, 0.01f);
    }
}

// Every PNG colour type the encoder writes decodes to the same RGBA.
TEST(ImageBounds, PngsOfEveryChannelCountDecodeToRgba) {
    const Image source = Noise(7, 5);
    for (int channels = 1; channels <= 4; ++channels) {
        SCOPED_TRACE(channels);
        Image out;
        std::string error;
        ASSERT_TRUE(DecodePng(PngWithChannels(source, channels), &out, &error)) << error;
        ASSERT_EQ(out.width, 7);
        ASSERT_EQ(out.height, 5);
        for (size_t i = 0; i < out.rgba.size(); i += 4) {
            const uint8_t* s = &source.rgba[i];
            const uint8_t* o = &out.rgba[i];
            EXPECT_EQ(o[0], s[0]);
            EXPECT_EQ(o[1], channels <= 2 ? s[0] : s[1]);
            EXPECT_EQ(o[2], channels <= 2 ? s[0] : s[2]);
            EXPECT_EQ(o[3], channels % 2 == 0 ? s[3] : 255);
        }
    }
}
