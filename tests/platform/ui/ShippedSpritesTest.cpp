// The interface sprites the build renders from assets/UI: every sprite UI/Sprites.json lists is
// there at 1x and 2x, at its size, with see-through corners, and its 9-slice border fits and cuts
// where the picture can stretch without distorting; every rendered sprite is listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Resources.h"
#include "platform/render/PngCodec.h"
#include "platform/testing/Harness.h"

using Engine::Image;
using Engine::LogLevel;
using Engine::Resources::Load;
using Engine::Testing::Harness;

namespace {

const std::string kSuffix2x = "@2x";

struct Border {
    int left = 0, top = 0, right = 0, bottom = 0;
};

bool ReadSprite(Harness& h, const std::string& assetPath, Image* image, std::string* error) {
    const std::string file = h.runtime().resources().Locate(assetPath, {".png"});
    if (file.empty()) {
        *error = "not rendered";
        return false;
    }
    return Engine::ReadPng(file, image, error);
}

int Alpha(const Image& image, int x, int y) {
    return image.pixel(x, y)[3];
}

// The largest difference of any channel between two pixels.
int Difference(const uint8_t* a, const uint8_t* b) {
    int most = 0;
    for (int c = 0; c < 4; ++c)
        most = std::max(most, std::abs(int(a[c]) - int(b[c])));
    return most;
}

// How far the pixels that a 9-slice stretches differ from one another: along each row across the
// middle columns, and down each column across the middle rows. Zero means stretching copies them.
int StretchVariation(const Image& image, const Border& b, int scale) {
    const int x0 = b.left * scale, x1 = image.width - b.right * scale;
    const int y0 = b.top * scale, y1 = image.height - b.bottom * scale;
    int most = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = x0 + 1; x < x1; ++x)
            most = std::max(most, Difference(image.pixel(x, y), image.pixel(x0, y)));
    for (int x = 0; x < image.width; ++x)
        for (int y = y0 + 1; y < y1; ++y)
            most = std::max(most, Difference(image.pixel(x, y), image.pixel(x, y0)));
    return most;
}

// One sprite's entry and both of its pictures; a failure stops at this sprite only.
void CheckSprite(Harness& h, const std::string& name, const nlohmann::json& entry) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(entry.contains("size") && entry["size"].is_array() && entry["size"].size() == 2);
    const int width = entry["size"][0].get<int>(), height = entry["size"][1].get<int>();
    // Big targets: every sprite spans at least 64 px one way.
    EXPECT_GE(std::max(width, height), 64);

    Border border;
    const bool sliced = entry.contains("border");
    if (sliced) {
        const auto& b = entry["border"];
        ASSERT_TRUE(b.is_array() && b.size() == 4) << "border is [left, top, right, bottom]";
        border = {b[0].get<int>(), b[1].get<int>(), b[2].get<int>(), b[3].get<int>()};
        EXPECT_GE(std::min({border.left, border.top, border.right, border.bottom}), 0);
        EXPECT_LE(border.left + border.right, width);
        EXPECT_LE(border.top + border.bottom, height);
    }

    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale == 1 ? "1x" : "2x");
        Image image;
        std::string error;
        ASSERT_TRUE(ReadSprite(h, "UI/" + name + (scale == 2 ? kSuffix2x : ""), &image, &error))
            << error;
        ASSERT_EQ(image.width, width * scale);
        ASSERT_EQ(image.height, height * scale);

        // Rounded shapes and glyphs: nothing square shows at the corners.
        const int right = image.width - 1, bottom = image.height - 1;
        EXPECT_EQ(Alpha(image, 0, 0), 0);
        EXPECT_EQ(Alpha(image, right, 0), 0);
        EXPECT_EQ(Alpha(image, 0, bottom), 0);
        EXPECT_EQ(Alpha(image, right, bottom), 0);
        int opaque = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                opaque += Alpha(image, x, y) == 255;
        EXPECT_GT(opaque, image.width * image.height / 20) << "the sprite is nearly empty";

        // A little give for the soft shadow's blur reaching past the corner curve.
        if (sliced) {
            EXPECT_LE(StretchVariation(image, border, scale), 6);
        }
    }
}

}  // namespace

TEST(ShippedSprites, EveryListedSpriteIsRenderedAtBothScales) {
    Harness h;
    const auto* table = Load<Engine::TextAsset>("UI/Sprites");
    ASSERT_NE(table, nullptr);
    const auto sprites = nlohmann::json::parse(table->text, nullptr, false);
    ASSERT_TRUE(sprites.is_object()) << "UI/Sprites.json is not a JSON object";
    ASSERT_FALSE(sprites.empty());
    for (const auto& [name, entry] : sprites.items())
        CheckSprite(h, name, entry);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

TEST(ShippedSprites, EveryRenderedSpriteIsListed) {
    Harness h;
    const auto* table = Load<Engine::TextAsset>("UI/Sprites");
    ASSERT_NE(table, nullptr);
    const auto sprites = nlohmann::json::parse(table->text, nullptr, false);
    ASSERT_TRUE(sprites.is_object());

    std::set<std::string> rendered;
    for (std::string path : h.runtime().resources().List("UI", {".png"})) {
        path = path.substr(path.rfind('/') + 1);
        if (path.size() > kSuffix2x.size() &&
            path.compare(path.size() - kSuffix2x.size(), kSuffix2x.size(), kSuffix2x) == 0)
            path.resize(path.size() - kSuffix2x.size());
        rendered.insert(path);
    }
    EXPECT_FALSE(rendered.empty()) << "no sprite was rendered into UI/";
    for (const std::string& name : rendered)
        EXPECT_TRUE(sprites.contains(name)) << name << " is rendered but not in UI/Sprites.json";
}
