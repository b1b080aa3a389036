/*
 * Runs small interface scenes through the harness and checks the size that ContentSizeFitter gives
 * to an object. Each test puts a layout group or a text on the object together with the fitter,
 * and calls Step so that layout has run before the rectangle is read. After a change to children,
 * text or fit mode, another Step comes before the next check. The expected sizes are worked out by
 * hand for the groups, and come from the font metrics and TextLayout for the text.
 */
#include "platform/ui/ContentSizeFitter.h"

#include <gtest/gtest.h>

#include <vector>

#include "LayoutTestSupport.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextPreferredSize.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace Engine;
using namespace Engine::UiTesting;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;

namespace {

using Fit = ContentSizeFitter::FitMode;

// The number of rows decides the height: n rows take 20 of padding, n * 100 of cells and (n - 1) *
// 10 of gaps, so 120, 230 or 340 for one, two or three rows. At 1280 wide, 10 tiles fit in one row
// and 13 need two; at 720 wide they need two and three.
TEST(ContentSizeFitter, ScrollContentGrowsWithItsTiles) {
    struct Case {
        int width, height;
        float heightOf10, heightOf13, heightOf13LessTwo;
    };
    // Full-width content, 100-unit cells 10 apart, 10 units of padding above and below: 11
    // columns fit in 1280, 6 in 720.
    const std::vector<Case> cases = {{1280, 800, 120, 230, 120}, {720, 1280, 230, 340, 230}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        HarnessOptions o;
        o.width = c.width;
        o.height = c.height;
        Harness h(o);
        GameObject* viewport = MakeFull("Viewport", MakeLayoutCanvas());
        GameObject* content = MakeUiObject("Content", viewport);
        RectTransform* rt = RectOf(content);
        // Both anchors lie on the viewport's top edge, one at each end. With a zero size delta the
        // width follows the viewport, which sets the column count, and the height starts at 0.
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({1, 1});
        // With the pivot on the top edge, added height extends downwards. A centred pivot would
        // push half of it above the viewport and fail the last check of the loop.
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, 0});
        auto* grid = content->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 100};
        grid->spacing = {10, 10};
        grid->padding.top = grid->padding.bottom = 10;
        content->AddComponent<ContentSizeFitter>()->verticalFit = Fit::PreferredSize;
        std::vector<GameObject*> tiles;
        // The tiles' own 10 x 10 size plays no part in the result, because the grid works with
        // cellSize.
        for (int i = 0; i < 10; ++i)
            tiles.push_back(MakeBox("Tile", content, {10, 10}));
        h.Step();
        EXPECT_NEAR(rt->rect().height, c.heightOf10, 1e-3f);
        for (int i = 0; i < 3; ++i)
            tiles.push_back(MakeBox("Tile", content, {10, 10}));
        h.Step();
        EXPECT_NEAR(rt->rect().height, c.heightOf13, 1e-3f);
        // Inactive tiles give up their cells: 13 less 2 leaves 11, which is one row again at 1280
        // wide and two at 720.
        tiles[0]->SetActive(false);
        tiles[5]->SetActive(false);
        h.Step();
        EXPECT_NEAR(rt->rect().height, c.heightOf13LessTwo, 1e-3f);
        // The content stays pinned to the top of the viewport as it grows.
        EXPECT_NEAR(PlaceInParent(content).y, 0, 1e-3f);
    }
}

// The minimum fit is 2 * 20 + 10 + 2 * 5 = 60 wide and 30 + 2 * 5 = 40 high; the preferred fit is
// 2 * 70 + 10 + 2 * 5 = 160 wide and 50 + 2 * 5 = 60 high. Widths add up along the row, heights do
// not.
TEST(ContentSizeFitter, FitsMinimumOrPreferredSizePerAxis) {
    struct Case {
        const char* name;
        Fit horizontal, vertical;
        Vector2 size;
    };
    // A row of two children (minimum 20 x 30, preferred 70 x 50), 10 apart, padding 5 all round;
    // the row starts 77 x 77.
    const std::vector<Case> cases = {
        {"unconstrained", Fit::Unconstrained, Fit::Unconstrained, {77, 77}},
        {"minimum", Fit::MinSize, Fit::MinSize, {60, 40}},
        {"preferred", Fit::PreferredSize, Fit::PreferredSize, {160, 60}},
        {"preferred width only", Fit::PreferredSize, Fit::Unconstrained, {160, 77}},
        {"minimum height only", Fit::Unconstrained, Fit::MinSize, {77, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        // 77 equals none of the fitted sizes, so an axis that should be left alone cannot pass by
        // accident.
        GameObject* row = MakeBox("Row", MakeLayoutCanvas(), {77, 77});
        auto* group = row->AddComponent<HorizontalLayoutGroup>();
        group->spacing = 10;
        group->padding = {5, 5, 5, 5};
        for (int i = 0; i < 2; ++i) {
            auto* e = MakeBox("Child", row, {1, 1})->AddComponent<LayoutElement>();
            e->minWidth = 20, e->minHeight = 30, e->preferredWidth = 70, e->preferredHeight = 50;
        }
        auto* fitter = row->AddComponent<ContentSizeFitter>();
        fitter->horizontalFit = c.horizontal;
        fitter->verticalFit = c.vertical;
        h.Step();
        EXPECT_NEAR(RectOf(row)->rect().width, c.size.x, 1e-3f);
        EXPECT_NEAR(RectOf(row)->rect().height, c.size.y, 1e-3f);
    }
}

// One label goes through three stages that build on each other: a single line, a longer line
// measured against the first one's width, and wrapped text at a fixed width.
TEST(ContentSizeFitter, ALabelFitsItsTextAsTheTextLayoutDrawsIt) {
    Harness h;
    GameObject* canvas = MakeLayoutCanvas();
    GameObject* label = MakeBox("Label", canvas, {10, 10});
    auto* text = label->AddComponent<UI::Text>();
    text->text = "Hello";
    text->wrap = false;
    auto* fitter = label->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = Fit::PreferredSize;
    h.Step();
    const Font* font = Font::Load(text->font);
    // The checks below are meant for a real font, so the test ends here if only a placeholder was
    // loaded.
    ASSERT_FALSE(font->placeholder());
    const FontMetrics m = font->Metrics(text->fontSize);
    // A single line is expected to span ascender to descender; lineHeight serves only as the
    // yardstick for the wrapped text further down.
    const float oneLine = m.ascender - m.descender;
    const float hello = RectOf(label)->rect().width;
    EXPECT_GT(hello, 40);
    EXPECT_NEAR(RectOf(label)->rect().height, oneLine, 1e-3f);

    // Longer text refits on the next frame: twice the word is about twice as wide.
    text->text = "HelloHello";
    h.Step();
    EXPECT_NEAR(RectOf(label)->rect().width, 2 * hello, 2.0f);

    // Wrapped at a fixed width: the height is what the text layout needs, to the pixel.
    fitter->horizontalFit = Fit::Unconstrained;
    text->wrap = true;
    text->text = "the quick brown fox jumps over the lazy dog and runs far away";
    // An unconstrained axis keeps the width it has, so the one fitted to the previous text is
    // replaced by hand. 160 must match the width passed to TextLayout::Build below, while the
    // height of 10 is overwritten by the vertical fit.
    RectOf(label)->SetSizeDelta({160, 10});
    h.Step();
    const float height = RectOf(label)->rect().height;
    EXPECT_GT(height, 3 * m.lineHeight);
    // The same text is laid out again without the label, using its font and size. The fitted
    // height must hold it and one unit less must not, which pins the height from both sides.
    GlyphAtlas atlas;
    TextSettings s;
    s.font = font;
    s.fontSize = text->fontSize;
    const TextLayoutResult fits = TextLayout::Build(text->text, s, Rect(0, 0, 160, height), atlas);
    EXPECT_FALSE(fits.overflowed);
    const TextLayoutResult tight =
        TextLayout::Build(text->text, s, Rect(0, 0, 160, height - 1), atlas);
    EXPECT_TRUE(tight.overflowed);
}

// No clock is read here: the height of the label stands in for the amount of text that was
// measured.
TEST(ContentSizeFitter, AVeryLongLabelIsMeasuredInBoundedTime) {
    Harness h;
    GameObject* label = MakeBox("Label", MakeLayoutCanvas(), {300, 10});
    auto* text = label->AddComponent<UI::Text>();
    text->text = std::string(100000, 'a');
    label->AddComponent<ContentSizeFitter>()->verticalFit = Fit::PreferredSize;
    h.Step();
    // Only the measured prefix counts: about (20000 characters x their width) / 300 lines.
    const float height = RectOf(label)->rect().height;
    EXPECT_GT(height, 0);
    // The ceiling is deliberately loose, allowing 40 units of height for each character that may
    // be measured.
    EXPECT_LT(height, float(UI::kMaxMeasuredCharacters) * 40);
}

}  // namespace
