// Images whose decoder notices damage are refused whole, never shown half-decoded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/render/JpegCodec.h"
#include "platform/render/PngCodec.h"
#include "platform/testing/Harness.h"

using namespace Engine;

namespace {

// A file that cannot be opened gives an empty vector, not an error, so callers check the size.
std::vector<uint8_t> Fixture(const char* name) {
    std::ifstream in(std::filesystem::path(Testing::Harness::FixturesDir()) / "Damaged" / name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both sides must be at least 2, as the ramps divide by w - 1 and h - 1. Red runs from 0 to 255
// across and green from 0 to 255 down.
Image Ramps(int w, int h) {
    Image image = Image::Filled(w, h, 0, 0, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.pixel(x, y);
            p[0] = uint8_t(x * 255 / (w - 1));
            p[1] = uint8_t(y * 255 / (h - 1));
            p[2] = uint8_t((x ^ y) & 0xff);
        }
    return image;
}

// Offset of the named chunk's length field in a PNG file; 0 when it has none.
size_t Chunk(const std::vector<uint8_t>& png, const char* type) {
    // Starts after the 8-byte PNG signature and needs 8 more bytes for a chunk's length and type.
    for (size_t i = 8; i + 8 <= png.size();) {
        if (std::equal(png.begin() + i + 4, png.begin() + i + 8, type)) return i;
        // Length, type and checksum take 4 bytes each, hence 12 besides the data. An IHDR at 8
        // with 13 data bytes leads to the next chunk at 33.
        i += 12 + (size_t(png[i]) << 24 | size_t(png[i + 1]) << 16 | size_t(png[i + 2]) << 8 |
                   png[i + 3]);
    }
    return 0;
}

// PNG stores lengths with the highest byte first.
size_t ChunkLength(const std::vector<uint8_t>& png, size_t at) {
    return size_t(png[at]) << 24 | size_t(png[at + 1]) << 16 | size_t(png[at + 2]) << 8 |
           png[at + 3];
}

}  // namespace

TEST(DamagedImage, AJpegThatEndsEarlyIsRefused) {
    std::vector<uint8_t> bytes = EncodeJpeg(Ramps(96, 64), 90);
    ASSERT_FALSE(bytes.empty());
    // One cut loses half the file, the other just the last two bytes, where a JPEG's end marker
    // stands.
    for (size_t keep : {bytes.size() / 2, bytes.size() - 2}) {
        SCOPED_TRACE(keep);
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + keep);
        Image out;
        std::string error;
        EXPECT_FALSE(DecodeJpeg(cut, &out, &error));
        EXPECT_NE(error.find("JPEG"), std::string::npos) << error;
        EXPECT_TRUE(out.empty());
    }
}

// The pixels are intact in each; only the chunk's checksum or its end is wrong.
TEST(DamagedImage, APngWhoseChecksumsDoNotMatchIsRefused) {
    const std::vector<uint8_t> good = EncodePng(Ramps(20, 10));
    const size_t ihdr = Chunk(good, "IHDR"), idat = Chunk(good, "IDAT");
    ASSERT_GT(ihdr, 0u);
    ASSERT_GT(idat, 0u);
    std::vector<uint8_t> badHeaderCrc = good, badDataCrc = good;
    // The checksum follows the 8 bytes of length and type and the data. Here its first byte is
    // changed, below the last byte of the other chunk's.
    badHeaderCrc[ihdr + 8 + ChunkLength(good, ihdr)] ^= 0x01;
    badDataCrc[idat + 8 + ChunkLength(good, idat) + 3] ^= 0x80;
    // Keeps the data chunk's length and type and 4 bytes after them, so the file stops short of
    // what the length promises.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + idat + 12);
    for (std::vector<uint8_t>* bytes : {&badHeaderCrc, &badDataCrc, &truncated}) {
        Image out;
        std::string error;
        EXPECT_FALSE(DecodePng(*bytes, &out, &error)) << bytes->size() << " bytes";
        EXPECT_FALSE(error.empty());
    }
    Image out;
    std::string error;
    // The untouched file must decode, or the refusals above would prove nothing about the damage.
    EXPECT_TRUE(DecodePng(good, &out, &error)) << error;
}

// Found under UBSan: a decoder once passed a null pointer to memcpy on this file.
TEST(DamagedImage, ACraftedPngIsAnErrorNotUndefinedBehaviour) {
    const std::vector<uint8_t> bytes = Fixture("min-image-stbi-null-memcpy.png");
    // An empty read would be refused as well, so this makes sure the fixture was really loaded.
    ASSERT_EQ(bytes.size(), 41u);
    Image out;
    std::string error;
    EXPECT_FALSE(DecodePng(bytes, &out, &error));
    EXPECT_FALSE(error.empty());
}
