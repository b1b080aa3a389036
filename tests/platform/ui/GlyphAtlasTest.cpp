// The atlas stays within its pages: it grows while it may, then evicts the glyphs used least
// recently, and never those of the layout in progress.
#include <gtest/gtest.h>

#include "platform/testing/Harness.h"
#include "platform/ui/GlyphAtlas.h"

using namespace Engine;

namespace {

// Glyph indices of Comfortaa's capitals and digits, shaped once.
std::vector<uint32_t> GlyphsOf(const Font& font, const std::u32string& text) {
    std::vector<ShapedGlyph> shaped;
    font.Shape(text, 0, text.size(), 40, false, &shaped);
    std::vector<uint32_t> out;
    for (const ShapedGlyph& g : shaped)
        out.push_back(g.glyph);
    return out;
}

}  // namespace

TEST(GlyphAtlas, GrowsByPagesThenEvictsLeastRecentlyUsed) {
    Testing::Harness h;
    const Font& font = *Font::Load("Fonts/Comfortaa-Regular");
    GlyphAtlas atlas({256, 64, 3});
    const std::vector<uint32_t> glyphs = GlyphsOf(font, U"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

    // "A" is used in every round, so it stays; the rest at ever new sizes push the atlas full.
    const AtlasGlyph* a = nullptr;
    for (int size = 20; size < 40; ++size) {
        atlas.BeginUse();
        a = atlas.Get(font, glyphs[0], 30);
        ASSERT_NE(a, nullptr);
        for (size_t i = 1; i < 8; ++i)
            ASSERT_NE(atlas.Get(font, glyphs[i], size), nullptr);
        EXPECT_LE(atlas.height(), 192);
        EXPECT_EQ(atlas.pixels().size(), size_t(atlas.width()) * atlas.height());
    }
    EXPECT_EQ(atlas.pages(), 3);
    EXPECT_GT(atlas.evicted(), 0u);
    EXPECT_EQ(atlas.refused(), 0u);
    const uint64_t version = atlas.version();
    atlas.BeginUse();
    EXPECT_EQ(atlas.Get(font, glyphs[0], 30), a) << "the glyph used every round is still there";
    EXPECT_EQ(atlas.version(), version) << "found, not rasterised again";
}

TEST(GlyphAtlas, NeverEvictsTheCurrentUseAndRefusesWhatCannotFit) {
    Testing::Harness h;
    const Font& font = *Font::Load("Fonts/Comfortaa-Regular");
    GlyphAtlas atlas({64, 32, 1});
    const std::vector<uint32_t> glyphs = GlyphsOf(font, U"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    atlas.BeginUse();
    std::vector<std::pair<const AtlasGlyph*, AtlasGlyph>> kept;
    for (uint32_t g : glyphs)
        if (const AtlasGlyph* placed = atlas.Get(font, g, 24)) kept.emplace_back(placed, *placed);
    EXPECT_GT(atlas.refused(), 0u);
    EXPECT_EQ(atlas.evicted(), 0u);
    for (const auto& [pointer, copy] : kept) {
        EXPECT_EQ(pointer->x, copy.x);
        EXPECT_EQ(pointer->y, copy.y);
    }
    // A glyph larger than the whole atlas is refused, not a crash.
    EXPECT_EQ(atlas.Get(font, glyphs[0], 200), nullptr);
}
