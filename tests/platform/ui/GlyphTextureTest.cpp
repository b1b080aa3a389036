// The glyph atlas's GPU copy on real headless GL: what it uploads and when, what it samples as.
#include "platform/ui/GlyphTexture.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/Harness.h"
#include "platform/ui/Font.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

HarnessOptions Graphics() {
    HarnessOptions o;
    o.width = 64;
    o.height = 64;
    o.graphics = true;
    return o;
}

// Counts texels whose stored coverage differs from the atlas's (row 0 is the atlas's top row).
// Sampling it as white with coverage in alpha is seen in the canvas's text renders.
int Mismatches(GlyphTexture& texture) {
    std::vector<uint8_t> stored(size_t(texture.width()) * texture.height());
    glBindTexture(GL_TEXTURE_2D, texture.glId());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, stored.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    const std::vector<uint8_t>& coverage = texture.atlas().pixels();
    if (stored.size() != coverage.size()) return -1;
    int bad = 0;
    for (size_t i = 0; i < coverage.size(); ++i)
        if (stored[i] != coverage[i]) ++bad;
    return bad;
}

TEST(GlyphTexture, UploadsOnlyWhenTheAtlasChangedAndFollowsItsPages) {
    Harness harness(Graphics());
    GlyphAtlas atlas(GlyphAtlas::Options{128, 32, 4});
    GlyphTexture texture(atlas);
    Font* font = Font::Load("Fonts/Comfortaa-Regular");
    ASSERT_FALSE(font->placeholder());

    ASSERT_NE(atlas.Get(*font, 36, 24), nullptr);
    EXPECT_TRUE(texture.Sync());
    EXPECT_FALSE(texture.Sync()) << "nothing changed";
    EXPECT_NE(texture.glId(), 0u);
    EXPECT_EQ(texture.uploadCount(), 1);
    EXPECT_EQ(Mismatches(texture), 0);

    atlas.Get(*font, 36, 24);  // already held: no new pixels
    EXPECT_FALSE(texture.Sync());

    // Enough new glyphs to need more pages: the texture follows the atlas's height.
    const uint64_t epoch = texture.layoutEpoch();
    for (uint32_t glyph = 40; glyph < 90 && atlas.pages() == 1; ++glyph)
        atlas.Get(*font, glyph, 24);
    ASSERT_GT(atlas.pages(), 1);
    EXPECT_NE(texture.layoutEpoch(), epoch) << "UVs of earlier quads changed with the height";
    texture.glId();
    EXPECT_EQ(texture.height(), atlas.height());
    EXPECT_EQ(Mismatches(texture), 0);
    EXPECT_EQ(texture.uploadCount(), 2);
}

TEST(GlyphTexture, IsSharedWithinARuntime) {
    Harness harness(Graphics());
    GlyphTexture& a = GlyphTexture::Shared(harness.runtime());
    GlyphTexture& b = GlyphTexture::Shared(harness.runtime());
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(&a.atlas(), &b.atlas());
}

}  // namespace
