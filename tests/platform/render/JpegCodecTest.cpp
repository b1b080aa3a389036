/*
 * Checks the JPEG encoder and decoder against each other with generated images, since a lossy
 * format rules out comparing pixels exactly. Closeness is judged by mean error, orientation by a
 * red band at the top, and quality by file size. Input that cannot be decoded must give an error
 * and leave the output image alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/render/JpegCodec.h"

using namespace Engine;

namespace {

// Smooth colour ramps with a red top band: JPEG-friendly, and the orientation is visible.
Image Ramps(int w, int h) {
    // Dividing by w - 1 and h - 1 lets the ramps reach 255 at the last column and row, so both
    // sides must be at least 2.
    Image image = Image::Filled(w, h, 0, 0, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.pixel(x, y);
            const bool top = y < h / 4;
            p[0] = top ? 230 : uint8_t(x * 255 / (w - 1));
            p[1] = top ? 20 : uint8_t(y * 255 / (h - 1));
            p[2] = top ? 20 : 128;
        }
    return image;
}

// Alpha is left out of the sum and of the count: 64 x 48 pixels have 12288 bytes, of which 9216
// are colour. Both images must have the same size, and not be empty.
double MeanAbsError(const Image& a, const Image& b) {
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        if (i % 4 != 3) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return sum / (a.rgba.size() * 3 / 4);
}

}  // namespace

TEST(JpegCodec, RoundTripStaysCloseAndKeepsTheTopRowFirst) {
    const Image source = Ramps(64, 48);
    std::string error;
    const std::vector<uint8_t> bytes = EncodeJpeg(source, 90, &error);
    ASSERT_FALSE(bytes.empty()) << error;
    EXPECT_TRUE(LooksLikeJpeg(bytes));

    Image decoded;
    ASSERT_TRUE(DecodeJpeg(bytes, &decoded, &error)) << error;
    ASSERT_EQ(decoded.width, 64);
    ASSERT_EQ(decoded.height, 48);
    EXPECT_LT(MeanAbsError(source, decoded), 3.0);
    // Row 2 lies in the 12-row band, where red is 230. Upside down, this pixel would come from the
    // ramp, with a red of about 129.
    EXPECT_GT(decoded.pixel(32, 2)[0], 200);  // the red band is still on top
    EXPECT_EQ(decoded.pixel(10, 40)[3], 255);

    // The same pixels handed over bottom row first encode to the same file.
    Image flipped = source;
    FlipRows(flipped);
    EXPECT_EQ(EncodeJpeg(flipped.rgba.data(), 64, 48, 90, true), bytes);
}

TEST(JpegCodec, HigherQualityGivesLargerFiles) {
    Image noisy = Ramps(96, 96);
    uint32_t seed = 7;
    for (size_t i = 0; i < noisy.rgba.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Half the old value is at most 127 and the top seven bits of the seed add at most 127, so
        // the sum of 254 fits a byte.
        if (i % 4 != 3) noisy.rgba[i] = uint8_t(noisy.rgba[i] / 2 + (seed >> 25));
    }
    const size_t low = EncodeJpeg(noisy, 20).size(), mid = EncodeJpeg(noisy, 75).size(),
                 high = EncodeJpeg(noisy, 95).size();
    EXPECT_LT(low, mid);
    EXPECT_LT(mid, high);
    // Out-of-range qualities are clamped, not refused.
    EXPECT_EQ(EncodeJpeg(noisy, 500).size(), EncodeJpeg(noisy, 100).size());
    EXPECT_FALSE(EncodeJpeg(noisy, -3).empty());
}

TEST(JpegCodec, RefusesWhatIsNotAJpeg) {
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {'h', 'e', 'l', 'l', 'o'},
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'},
        {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x42, 0x42},
    };
    for (const auto& bytes : cases) {
        // Filled beforehand, so that a failed decode that wrote to its output would show.
        Image out = Image::Filled(2, 2, 1, 2, 3);
        std::string error;
        EXPECT_FALSE(DecodeJpeg(bytes, &out, &error)) << bytes.size() << " bytes";
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out.width, 2);  // untouched
    }
    EXPECT_TRUE(EncodeJpeg(Image{}, 75).empty());
}
