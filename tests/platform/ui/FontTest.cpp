// The shipped font loads by path, shapes with its kerning and Cyrillic, and a missing or damaged
// font is reported once and stands in as boxes.
#include <gtest/gtest.h>

#include "platform/testing/Harness.h"
#include "platform/ui/Font.h"

using namespace Engine;

namespace {

// Adds up the advances of the whole text at size 56, so two calls that differ only in `features`
// show how much kerning changes the width.
float Advance(const Font& font, const std::u32string& text, bool features) {
    std::vector<ShapedGlyph> glyphs;
    font.Shape(text, 0, text.size(), 56, features, &glyphs);
    float sum = 0;
    for (const ShapedGlyph& g : glyphs)
        sum += g.advance;
    return sum;
}

}  // namespace

TEST(Font, ComfortaaLoadsFromTheBuildAssets) {
    Testing::Harness h;
    for (const char* path : {"Fonts/Comfortaa-Regular", "Fonts/Comfortaa-Bold"}) {
        Font* font = Font::Load(path);
        ASSERT_NE(font, nullptr);
        EXPECT_FALSE(font->placeholder()) << path;
        EXPECT_EQ(Font::Load(path), font) << "cached per run";
        const FontMetrics m = font->Metrics(28);
        EXPECT_GT(m.ascender, 20);
        EXPECT_LT(m.descender, 0);
        // The descender is negative, so subtracting it adds its depth: an ascender of 25 and a
        // descender of -6 need a line of at least 31.
        EXPECT_GE(m.lineHeight, m.ascender - m.descender);
    }
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

TEST(Font, KerningNarrowsAV) {
    Testing::Harness h;
    const Font& font = *Font::Load("Fonts/Comfortaa-Regular");
    const float kerned = Advance(font, U"AV", true);
    const float plain = Advance(font, U"AV", false);
    // The margin of a whole pixel keeps a mere float rounding difference from passing as kerning.
    EXPECT_LT(kerned, plain - 1.0f) << "kerned " << kerned << " plain " << plain;
    // Pairs without kerning come out the same either way.
    EXPECT_FLOAT_EQ(Advance(font, U"ll", true), Advance(font, U"ll", false));
}

TEST(Font, ShapesCyrillicAndMarksMissingCharacters) {
    Testing::Harness h;
    const Font& font = *Font::Load("Fonts/Comfortaa-Regular");
    const std::u32string text = U"Привет";
    std::vector<ShapedGlyph> glyphs;
    font.Shape(text, 0, text.size(), 28, true, &glyphs);
    ASSERT_EQ(glyphs.size(), 6u);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_NE(glyphs[i].glyph, 0u) << "character " << i;
        // The cluster is the index of the source character in the text. It equals the glyph's
        // index here because the six letters give one glyph each.
        EXPECT_EQ(glyphs[i].cluster, i);
        EXPECT_GT(glyphs[i].advance, 5.0f);
    }
    // Comfortaa has no CJK: the character shapes to glyph 0, which rasterises as a box.
    const std::u32string cat = U"猫";
    // The vector still holds six glyphs from the word above, so the size of 1 checked next relies
    // on Shape replacing its content, not appending to it.
    font.Shape(cat, 0, 1, 28, true, &glyphs);
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].glyph, 0u);
    EXPECT_GT(glyphs[0].advance, 0.0f);
    // Glyph 0 is asked for by its index, the one the missing character has just shaped to.
    const GlyphBitmap box = font.Rasterize(0, 28);
    // The size checks are fatal because the lines below index into the coverage, and a box this
    // large has a middle apart from its outline.
    ASSERT_GT(box.width, 4);
    ASSERT_GT(box.height, 4);
    EXPECT_EQ(box.coverage[0], 255) << "its outline is drawn";
    // Coverage is stored row by row, one byte per pixel: in a box 10 wide and 12 high the middle
    // is 6 * 10 + 5 = 65.
    EXPECT_EQ(box.coverage[size_t(box.height / 2) * box.width + box.width / 2], 0) << "hollow";
}

TEST(Font, MissingFontIsLoggedOnceAndDrawsBoxes) {
    Testing::Harness h;
    Font* first = Font::Load("Fonts/NoSuchFont");
    Font* second = Font::Load("Fonts/NoSuchFont");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->placeholder());
    // Two loads of the same missing path must leave one error, so the second load has to find the
    // first one's placeholder without reporting again.
    ASSERT_EQ(h.log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(h.log().Contains("Fonts/NoSuchFont"));

    std::vector<ShapedGlyph> glyphs;
    const std::u32string text = U"a b";
    first->Shape(text, 0, text.size(), 28, true, &glyphs);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].glyph, 0u);
    EXPECT_GT(first->Rasterize(glyphs[0].glyph, 28).width, 0);
    // Glyph 0 has a width here and the space has none, so even a placeholder must shape a space to
    // some other index than 0.
    EXPECT_EQ(first->Rasterize(glyphs[1].glyph, 28).width, 0) << "a space stays blank";
}

TEST(Font, DamagedBytesAreRefusedNamingTheFile) {
    Testing::Harness h;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated header", {0x00, 0x01, 0x00, 0x00, 0x00, 0x10, 0x00}},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that each case starts with an empty message and cannot pass
        // on the text left by the case before.
        std::string error;
        EXPECT_EQ(Font::FromBytes(c.bytes, "Fonts/Bad.ttf", &error), nullptr) << c.name;
        EXPECT_NE(error.find("Fonts/Bad.ttf"), std::string::npos) << c.name << ": " << error;
    }
}
