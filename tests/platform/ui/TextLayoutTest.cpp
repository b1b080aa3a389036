// Where text lands: wrapping, the nine anchors, best fit, kerning, missing characters, bad bytes
// and text far longer than its rectangle; and the pixels of a drawn string.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "UiTestSupport.h"
#include "platform/render/PngCodec.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/TextLayout.h"

using namespace Engine;

namespace {

// The limits start inverted (minimum 1e9, maximum -1e9), so the first quad replaces all four. With
// no quads they stay inverted, and a check such as x1 <= width then passes without proving
// anything; callers have to rule out an empty result themselves.
struct Bounds {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
// Joins the quads' rectangles, not their inked pixels. y grows downwards here, so y1 is the bottom
// edge.
Bounds BoundsOf(const TextLayoutResult& r) {
    Bounds b;
    for (const GlyphQuad& q : r.quads) {
        b.x0 = std::min(b.x0, q.rect.x), b.y0 = std::min(b.y0, q.rect.y);
        b.x1 = std::max(b.x1, q.rect.x + q.rect.width);
        b.y1 = std::max(b.y1, q.rect.y + q.rect.height);
    }
    return b;
}

class TextLayoutTest : public ::testing::Test {
protected:
    // Declared first, so it is built before the atlas and the settings and destroyed after them;
    // SetUp loads the font only once it exists.
    Testing::Harness harness_;
    // Shared by the Lay calls of one test. The quads' UVs refer to this atlas, so whoever draws or
    // measures them must use the same one.
    GlyphAtlas atlas_;
    // Changes persist from one Lay call to the next within a test, so a loop has to set each field
    // it varies on every pass or put it back.
    TextSettings settings_;
    void SetUp() override { settings_.font = Font::Load("Fonts/Comfortaa-Regular"); }
    TextLayoutResult Lay(const std::string& text, Rect rect) {
        return TextLayout::Build(text, settings_, rect, atlas_);
    }
};

}  // namespace

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        int lines;
    };
    // The widths are chosen around the default font size: "Hello world" stays on one line at 400
    // and breaks at 110. A blank paragraph counts as a line, so "one\n\nthree" gives 3, and even
    // empty text reports one line.
    const Case cases[] = {
        {"Hello", 400, true, 1},
        {"Hello world", 400, true, 1},
        {"Hello world", 110, true, 2},
        {"Hello world again", 110, true, 3},
        {"one\ntwo", 400, true, 2},
        {"one\n\nthree", 400, true, 3},
        {"Supercalifragilistic", 100, true, 3},  // no space: broken between characters
        {"Hello world again", 110, false, 1},
        {"", 100, true, 1},
    };
    for (const Case& c : cases) {
        settings_.wrap = c.wrap;
        const TextLayoutResult r = Lay(c.text, Rect(0, 0, c.width, 1000));
        EXPECT_EQ(r.lines, c.lines) << c.text;
        // Only wrapping promises that the measured width fits. An unwrapped line may measure wider
        // than the rectangle, although its quads are still clipped below.
        if (c.wrap) {
            EXPECT_LE(r.width, c.width) << c.text;
        }
        const Bounds b = BoundsOf(r);
        // Empty text has no quads, and the inverted bounds would say nothing about clipping.
        if (!r.quads.empty()) {
            EXPECT_LE(b.x1, c.width + 0.01f) << c.text << " clipped to the rect";
        }
    }
}

TEST_F(TextLayoutTest, NineAnchorsPlaceTheBlock) {
    // The origin is away from zero, so a layout that ignored the rectangle's position would fail
    // the checks below.
    const Rect rect(10, 20, 400, 200);
    settings_.fontSize = 28;
    settings_.alignment = TextAnchor::UpperLeft;
    const Bounds upperLeft = BoundsOf(Lay("Brush", rect));
    // The ink size at the upper left is the yardstick: moving the anchor must shift the block
    // without resizing it.
    const float w = upperLeft.x1 - upperLeft.x0, hgt = upperLeft.y1 - upperLeft.y0;
    for (int anchor = 0; anchor < 9; ++anchor) {
        settings_.alignment = TextAnchor(anchor);
        const Bounds b = BoundsOf(Lay("Brush", rect));
        // Anchors are numbered row by row, so 5 gives column 2 and row 1: right side, middle row.
        const int column = anchor % 3, row = anchor / 3;
        // Glyphs snap to whole pixels, so the ink may differ by one.
        EXPECT_NEAR(b.x1 - b.x0, w, 1.01f);
        EXPECT_NEAR(b.y1 - b.y0, hgt, 1.01f);
        // Ink is inside the rect and hugs the anchored side (within the glyphs' side bearings).
        EXPECT_GE(b.x0, rect.x);
        EXPECT_LE(b.x1, rect.x + rect.width);
        EXPECT_GE(b.y0, rect.y);
        EXPECT_LE(b.y1, rect.y + rect.height);
        const float centreX = (b.x0 + b.x1) / 2 - rect.x, centreY = (b.y0 + b.y1) / 2 - rect.y;
        // Expected ink centre for the left, middle and right column, measured from the rectangle's
        // left edge. In the right column it is 400 - w / 2; the tolerance of 6 leaves room for
        // side bearings.
        const float expectX[] = {w / 2, rect.width / 2, rect.width - w / 2};
        EXPECT_NEAR(centreX, expectX[column], 6) << "anchor " << anchor;
        // With a height of 200, the upper row's centre must lie above 50, the middle row's within
        // 8 of 100 and the lower row's below 150.
        if (row == 0) {
            EXPECT_LT(centreY, rect.height / 4) << anchor;
        }
        if (row == 1) {
            EXPECT_NEAR(centreY, rect.height / 2, 8) << anchor;
        }
        if (row == 2) {
            EXPECT_GT(centreY, rect.height * 3 / 4) << anchor;
        }
    }
}

TEST_F(TextLayoutTest, LineSpacingScalesTheDistanceBetweenLines) {
    const Rect rect(0, 0, 400, 600);
    float gaps[2];
    for (int i = 0; i < 2; ++i) {
        settings_.lineSpacing = i == 0 ? 1.0f : 2.0f;
        // The same letter on both lines makes the difference between the quads' tops equal to the
        // line distance. The newline yields no quad, hence exactly two.
        const TextLayoutResult r = Lay("H\nH", rect);
        ASSERT_EQ(r.quads.size(), 2u);
        gaps[i] = r.quads[1].rect.y - r.quads[0].rect.y;
    }
    // One pixel of tolerance covers tops that are rounded to whole pixels.
    EXPECT_NEAR(gaps[1], gaps[0] * 2, 1.0f);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        Rect rect;
        // The upper limit comes first in the table: 40, 14 means a size from 14 to 40. Equal
        // numbers demand that exact size.
        int expectAtMost, expectAtLeast;
    };
    const Case cases[] = {
        {"Hi", Rect(0, 0, 600, 300), 80, 80},  // room for the maximum
        {"A longer label here", Rect(0, 0, 200, 60), 40, 14},
        {"Far too much text for so small a box, it will not fit", Rect(0, 0, 40, 20), 12, 12},
    };
    settings_.bestFit = true;
    settings_.minSize = 12;
    settings_.maxSize = 80;
    for (const Case& c : cases) {
        const TextLayoutResult r = Lay(c.text, c.rect);
        EXPECT_LE(r.fontSize, c.expectAtMost) << c.text;
        EXPECT_GE(r.fontSize, c.expectAtLeast) << c.text;
        // Only a size strictly between the limits shows that the search stopped because of the
        // rectangle. At 80 the maximum may have stopped it, and at 12 the text may overflow
        // because nothing smaller is allowed.
        if (r.fontSize > settings_.minSize && r.fontSize < settings_.maxSize) {
            EXPECT_FALSE(r.overflowed) << c.text;
            // Best fit is switched off so that the fixed size applies. If 23 was picked, the same
            // text at 24 must overflow, or 23 was not the largest that fits. It is switched on
            // again for the next case.
            settings_.bestFit = false;
            settings_.fontSize = r.fontSize + 1;
            EXPECT_TRUE(Lay(c.text, c.rect).overflowed) << c.text << " one size larger";
            settings_.bestFit = true;
        }
    }
}

TEST_F(TextLayoutTest, KerningMovesTheSecondGlyph) {
    settings_.fontSize = 56;
    const TextLayoutResult kerned = Lay("AV", Rect(0, 0, 400, 100));
    // Turning the features off gives the unkerned reference. The first glyph must stay put, while
    // kerning pulls the V more than a pixel towards the A.
    settings_.features = false;
    const TextLayoutResult plain = Lay("AV", Rect(0, 0, 400, 100));
    ASSERT_EQ(kerned.quads.size(), 2u);
    ASSERT_EQ(plain.quads.size(), 2u);
    EXPECT_EQ(kerned.quads[0].rect.x, plain.quads[0].rect.x);
    EXPECT_LT(kerned.quads[1].rect.x, plain.quads[1].rect.x - 1);
}

TEST_F(TextLayoutTest, MissingCharactersAndBadBytesDrawVisibleGlyphs) {
    struct Case {
        const char* name;
        std::string text;
        size_t quads, fallbacks;
    };
    // Each undecodable byte becomes one box: "a", 0xFF, "b" makes three quads with one fallback,
    // and a lone 0xD0, the lead of a two-byte sequence, adds one after "ok". The literal is split
    // after \xFF because "b" is a hex digit and would otherwise be read as part of the escape.
    const Case cases[] = {
        {"cyrillic", "Привет", 6, 0},
        {"cjk", "猫a", 2, 1},
        {"invalid bytes",
         "a\xFF"
         "b",
         3, 1},  // U+FFFD, which Comfortaa draws as the box
        {"truncated sequence", "ok\xD0", 3, 1},
    };
    for (const Case& c : cases) {
        const TextLayoutResult r = Lay(c.text, Rect(0, 0, 600, 100));
        EXPECT_EQ(r.quads.size(), c.quads) << c.name;
        size_t fallbacks = 0;
        for (const GlyphQuad& q : r.quads) {
            fallbacks += q.fallback;
            // The size check also covers the boxes, so a missing character cannot pass as an empty
            // quad.
            EXPECT_GT(q.rect.width, 2) << c.name;
            EXPECT_GT(q.rect.height, 2) << c.name;
        }
        EXPECT_EQ(fallbacks, c.fallbacks) << c.name;
    }
}

TEST_F(TextLayoutTest, HugeTextIsClippedToTheRectangle) {
    std::string text;
    for (int i = 0; i < 100000 / 5; ++i)
        text += "word ";
    ASSERT_EQ(text.size(), 100000u);
    const Rect rect(5, 5, 300, 100);
    // Wrapped text has to stop at the bottom edge, unwrapped text at the right edge of its single
    // line.
    for (bool wrap : {true, false}) {
        settings_.wrap = wrap;
        const TextLayoutResult r = Lay(text, rect);
        EXPECT_TRUE(r.overflowed);
        EXPECT_LE(r.lines, 4) << "stopped at the bottom";
        // Far fewer quads than the 100,000 characters show that what falls outside is dropped. The
        // lower limit of 10 keeps an empty result from passing.
        EXPECT_LT(r.quads.size(), 200u);
        EXPECT_GT(r.quads.size(), 10u);
        const Bounds b = BoundsOf(r);
        EXPECT_GE(b.x0, rect.x);
        EXPECT_GE(b.y0, rect.y);
        EXPECT_LE(b.x1, rect.x + rect.width);
        EXPECT_LE(b.y1, rect.y + rect.height);
    }
    // One paragraph a line each: still stops at the bottom.
    std::string lines;
    // Here the number of paragraphs is large rather than their length, so the line limit has to
    // hold across explicit newlines too.
    for (int i = 0; i < 50000; ++i)
        lines += "a\n";
    EXPECT_LE(Lay(lines, rect).lines, 4);
}

TEST_F(TextLayoutTest, ClippedQuadsKeepTheirAtlasPixels) {
    settings_.fontSize = 56;
    const TextLayoutResult whole = Lay("O", Rect(0, 0, 200, 100));
    // Same top and width, but only 40 high for a 56 pixel font, so the bottom of the letter is cut
    // off.
    const TextLayoutResult cut = Lay("O", Rect(0, 0, 200, 40));
    ASSERT_EQ(whole.quads.size(), 1u);
    ASSERT_EQ(cut.quads.size(), 1u);
    const GlyphQuad& w = whole.quads[0];
    const GlyphQuad& c = cut.quads[0];
    EXPECT_EQ(c.rect.y, w.rect.y);
    EXPECT_EQ(c.rect.y + c.rect.height, 40);
    EXPECT_FLOAT_EQ(c.uvMin.y, w.uvMin.y);
    // Cutting must shorten the UV range along with the quad, or the letter would be squashed
    // instead of clipped. One atlas pixel maps to one screen pixel: a quad cut to 28 pixels must
    // span 28 atlas rows.
    EXPECT_NEAR((c.uvMax.y - c.uvMin.y) * atlas_.height(), c.rect.height, 0.01f);
}

// Marks above a capital (Ё, Й, Å) rise over the ascender: at the top of a rectangle they must
// still be drawn whole, not cut off at its edge.
TEST_F(TextLayoutTest, AccentsOfTheFirstLineAreNotCutAtTheTop) {
    settings_.fontSize = 56;
    // The UTF-8 bytes of the three capitals named above, in that order.
    for (const char* capital : {"\xd0\x81", "\xd0\x99", "\xc3\x85"}) {
        SCOPED_TRACE(capital);
        settings_.alignment = TextAnchor::MiddleLeft;
        // Centred in a height of 300, the glyph has space on all sides, so this quad serves as the
        // uncut reference.
        const TextLayoutResult roomy = Lay(capital, Rect(0, 0, 200, 300));
        settings_.alignment = TextAnchor::UpperLeft;
        const TextLayoutResult top = Lay(capital, Rect(0, 0, 200, 100));
        ASSERT_EQ(roomy.quads.size(), 1u);
        ASSERT_EQ(top.quads.size(), 1u);
        EXPECT_EQ(top.quads[0].rect.height, roomy.quads[0].rect.height);
        // Equal height alone would not show which rows are drawn; the equal upper UV proves that
        // the accent's top row is still included.
        EXPECT_FLOAT_EQ(top.quads[0].uvMin.y, roomy.quads[0].uvMin.y);
    }
}

// Whatever rises above the top is cut an em above it: tiny sizes draw fallback boxes taller than
// the font's ascender (found by fuzzing).
TEST_F(TextLayoutTest, NothingRisesMoreThanAnEmAboveTheTop) {
    // Invalid bytes, which draw as boxes, mixed with Latin letters and one Cyrillic letter. The
    // literal is split because the "a" of "aint" would be read as part of the hex escape before
    // it.
    const std::string boxes =
        "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
        "aint thf ariy\xd0\xa0\xff\xff";
    settings_.wrap = false;
    settings_.features = false;
    for (int size : {1, 2, 3, 6, 28}) {
        SCOPED_TRACE(size);
        settings_.fontSize = size;
        const Rect rect(3, 7, 40, 112);
        const TextLayoutResult r = Lay(boxes, rect);
        // Without any quads the loop below would check nothing. The limit follows the size: with
        // the rectangle's top at 7, size 3 allows tops down to 4.
        ASSERT_FALSE(r.quads.empty());
        for (const GlyphQuad& q : r.quads)
            EXPECT_GE(q.rect.y, rect.y - float(size));
    }
}

// Drawn on the CPU from the atlas: ink lands inside the rectangle it was laid out in, and nowhere
// else. Set TEXT_PNG_DIR to keep the images for looking at.
TEST_F(TextLayoutTest, DrawnTextInksItsBox) {
    struct Case {
        const char* name;
        const char* text;
        int size;
    };
    const Case cases[] = {
        {"english-28", "Paint the fairy! AV Wa", 28},
        {"english-56", "Paint the fairy! AV Wa", 56},
        {"russian-28", "Раскрась фею! Привет", 28},
        {"russian-56", "Раскрась фею! Привет", 56},
    };
    Testing::TempFolder temp("text-pixels");
    const char* keep = std::getenv("TEXT_PNG_DIR");
    const std::string dir = keep ? keep : temp.path();
    // Used both to fill the image and to find the ink, which is whatever differs from it; the two
    // must stay the same.
    const uint8_t background[3] = {250, 240, 228};
    for (const Case& c : cases) {
        settings_.fontSize = c.size;
        settings_.color = Color(0.35f, 0.2f, 0.45f);
        settings_.alignment = TextAnchor::MiddleCenter;
        // Three text heights tall, with margins of 30 pixels above and below and 40 at the sides:
        // size 28 gives a rectangle 84 high in an image 144 high. Ink that strays outside the
        // rectangle therefore still lands in the image and is found.
        const Rect rect(40, 30, 720, float(c.size) * 3);
        Image image =
            Image::Filled(800, int(rect.height) + 60, background[0], background[1], background[2]);
        const TextLayoutResult r = Lay(c.text, rect);
        ASSERT_EQ(r.lines, 1) << c.name;
        UiTesting::CompositeText(image, r, atlas_);
        const UiTesting::InkBox ink = UiTesting::FindInk(image, background);
        ASSERT_FALSE(ink.empty()) << c.name;
        const Bounds b = BoundsOf(r);
        // The ink box holds whole pixel indices, so the layout's edges are truncated to pixels
        // before comparing.
        EXPECT_GE(ink.x0, int(b.x0)) << c.name;
        EXPECT_LE(ink.x1, int(b.x1)) << c.name;
        EXPECT_GE(ink.y0, int(b.y0)) << c.name;
        EXPECT_LE(ink.y1, int(b.y1)) << c.name;
        // The block is centred: ink roughly balanced around the rectangle's centre.
        EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, rect.x + rect.width / 2, c.size * 0.3) << c.name;
        EXPECT_NEAR((ink.y0 + ink.y1) / 2.0, rect.y + rect.height / 2, c.size * 0.3) << c.name;
        // Ink is dense enough to read: many pixels are close to the text colour.
        int dark = 0;
        // The ink box includes its last row and column, hence <=. The text's red channel is about
        // 89 and the background's 250, so a value below 120 is nearly solid ink. Size 28 needs
        // more than 392 such pixels.
        for (int y = ink.y0; y <= ink.y1; ++y)
            for (int x = ink.x0; x <= ink.x1; ++x)
                dark += image.pixel(x, y)[0] < 120;
        EXPECT_GT(dark, c.size * c.size / 2) << c.name;
        std::string error;
        // Written even when no folder is set, so a failing PNG writer fails the test too.
        EXPECT_TRUE(WritePng(image, dir + "/text-" + c.name + ".png", &error)) << error;
    }
}
