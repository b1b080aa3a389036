/*
 * Checks that PNG encoding and decoding lose no pixel data, and that bad input or an unusable path
 * ends in a failed result with a message. Each test gets a temporary folder, emptied before it and
 * deleted after it, so counting the folder's entries shows whether a write left anything extra
 * behind. A generated image with known, varied channels is the reference for the pixels that come
 * back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/PngCodec.h"

namespace fs = std::filesystem;
using Engine::Image;

namespace {

class PngCodecTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name in the path keeps tests apart when they run at once in separate
        // processes. Removing the folder first clears what an interrupted run left, which would
        // upset the entry counts.
        dir =
            fs::path(::testing::TempDir()) /
            ("png_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Every pixel different, alpha included, so a swapped channel or flipped row shows.
    static Image Gradient(int w, int h) {
        Image image = Image::Filled(w, h, 0, 0, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = image.pixel(x, y);
                // At 13 by 7 no cast wraps: red ends at 84, green at 66, blue at 18 and alpha at
                // 219.
                p[0] = uint8_t(x * 7);
                p[1] = uint8_t(y * 11);
                p[2] = uint8_t(x + y);
                p[3] = uint8_t(255 - x * 3);
            }
        return image;
    }

    fs::path dir;
};

TEST_F(PngCodecTest, WriteThenReadGivesTheSamePixels) {
    const Image original = Gradient(13, 7);
    const std::string path = (dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(Engine::WritePng(original, path, &error)) << error;

    Image read;
    ASSERT_TRUE(Engine::ReadPng(path, &read, &error)) << error;
    EXPECT_EQ(read.width, 13);
    EXPECT_EQ(read.height, 7);
    EXPECT_EQ(read.rgba, original.rgba);
    // Only the target is left: the temporary was renamed, not copied.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PngCodecTest, EncodeDecodeInMemory) {
    const Image original = Gradient(4, 9);
    const std::vector<uint8_t> bytes = Engine::EncodePng(original);
    ASSERT_GT(bytes.size(), 8u);
    Image decoded;
    std::string error;
    ASSERT_TRUE(Engine::DecodePng(bytes, &decoded, &error)) << error;
    EXPECT_EQ(decoded.rgba, original.rgba);
}

TEST_F(PngCodecTest, UnwritablePathGivesAnErrorAndLeavesNoFile) {
    fs::create_directories(dir / "taken.png");  // a folder where the file should go
    // The first path fails for want of a parent folder, which must not be created on the way.
    const std::string paths[] = {(dir / "missing" / "shot.png").string(),
                                 (dir / "taken.png").string()};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(Engine::WritePng(Gradient(3, 3), path, &error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_TRUE(fs::is_directory(dir / "taken.png"));
    // No temporary left beside the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PngCodecTest, BadInputIsAnErrorNotACrash) {
    Image out;
    std::string error;
    EXPECT_FALSE(Engine::DecodePng({}, &out, &error));
    EXPECT_FALSE(error.empty());

    std::vector<uint8_t> truncated = Engine::EncodePng(Gradient(5, 5));
    // Half the file still begins with a valid signature, so the failure has to come from the
    // cut-off data.
    truncated.resize(truncated.size() / 2);
    // Without this the message of the previous failure would satisfy the check below.
    error.clear();
    EXPECT_FALSE(Engine::DecodePng(truncated, &out, &error));
    EXPECT_FALSE(error.empty());

    const std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(Engine::DecodePng(notPng, &out, &error));

    error.clear();
    EXPECT_FALSE(Engine::ReadPng((dir / "absent.png").string(), &out, &error));
    EXPECT_NE(error.find("absent.png"), std::string::npos);

    // A 2 by 2 image needs 2 * 2 * 4 = 16 bytes and gets 3. Encoding reports that by an empty
    // result, and writing must stop before the file exists.
    Image mismatched{2, 2, std::vector<uint8_t>(3)};
    EXPECT_TRUE(Engine::EncodePng(mismatched).empty());
    EXPECT_FALSE(Engine::WritePng(mismatched, (dir / "bad.png").string(), &error));
    EXPECT_FALSE(fs::exists(dir / "bad.png"));
}

}  // namespace
