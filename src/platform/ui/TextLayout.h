#pragma once
// TextLayout: places the glyphs of a UTF-8 string in a rectangle, ready for a batcher: one quad
// per visible glyph with its atlas rectangle and colour. Coordinates are pixels with y growing
// downward from the rectangle's top-left, as on screen.
//
// Text is shaped with HarfBuzz (kerning, ligatures), broken into lines at "\n", wrapped at
// spaces within the width (a word longer than a line is broken between characters), and
// anchored by one of nine alignments. Best fit picks the largest whole pixel size between the
// minimum and maximum at which all of the text fits, else the minimum. Whatever still does not
// fit is clipped to the rectangle: quads are cut at its side and bottom edges (marks over the
// first line's capitals, as in "Ё", may rise up to an em above its top and are kept whole), and
// layout stops at its bottom (and at its right edge for a line that does not wrap), so a string of
// any length costs no more than the rectangle can show. A line that does not wrap and is wider than
// the rectangle starts at its left edge whatever the alignment.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/GlyphAtlas.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextSettings {
    const Font* font = nullptr;  // null draws nothing
    int fontSize = 28;
    float lineSpacing = 1.0f;  // a multiple of the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    Color color = Color::white();
    bool features = true;  // kerning and ligatures; off only to compare
};

struct GlyphQuad {
    Rect rect;             // pixels, y down
    Vector2 uvMin, uvMax;  // atlas UVs of rect's top-left and bottom-right corners
    Color color;
    bool fallback = false;  // the box of a character the font lacks
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    int fontSize = 0;         // the size used (best fit's choice)
    int lines = 0;            // lines laid out (possibly partly clipped)
    float width = 0;          // the widest laid-out line's advance
    bool overflowed = false;  // some text did not fit and was clipped or dropped
};

class TextLayout {
public:
    // Lays `utf8` out in `rect`, rasterising into `atlas` the glyphs it does not hold yet.
    static TextLayoutResult Build(std::string_view utf8, const TextSettings& settings, Rect rect,
                                  GlyphAtlas& atlas);
};

}  // namespace Engine
