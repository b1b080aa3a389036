/*
 * Turns a string into clipped, textured quads in two passes. Measure shapes and breaks the text
 * into lines at one pixel size and reports whether anything was left over; Build runs it once, or
 * repeatedly to search for the best-fit size and then once more at the size chosen. Build then
 * walks the lines with a pen, fetches each glyph from the atlas, trims its quad to the rectangle
 * and converts atlas pixels to UVs at the end.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Utf8.h"

namespace Engine {

namespace {

struct Line {
    std::vector<ShapedGlyph> glyphs;
    float width = 0;  // advance without trailing spaces
};

struct Measured {
    std::vector<Line> lines;
    bool overflowed = false;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Lays out lines at one size until the text ends or the rectangle's bottom is reached. Each line
// shapes only a window of characters a little wider than the rectangle could show, widened while
// the line still has room, so the cost follows the rectangle, not the string.
Measured Measure(const std::u32string& text, const TextSettings& s, int size, Rect rect) {
    Measured out;
    const FontMetrics metrics = s.font->Metrics(size);
    const float lineHeight = metrics.lineHeight * std::max(0.1f, s.lineSpacing);
    const float glyphHeight = metrics.ascender - metrics.descender;
    const float width = std::max(0.0f, rect.width);
    // Assumes an average advance of about a quarter of the size, plus some slack: a width of 400
    // at size 20 gives 400 / 5 + 8 = 88 characters, and never fewer than 16.
    const size_t window = size_t(std::max(16.0f, width / std::max(1.0f, size * 0.25f) + 8));
    std::vector<ShapedGlyph> shaped;

    size_t paragraph = 0;
    // The <= gives an empty string, or the end of a string after a final "\n", a line of its own;
    // the do-while below does the same for empty paragraphs.
    while (paragraph <= text.size()) {
        size_t end = text.find(U'\n', paragraph);
        if (end == std::u32string::npos) end = text.size();
        size_t pos = paragraph;
        do {
            const float top = float(out.lines.size()) * lineHeight;
            // A line that starts inside the rectangle is still laid out, even if its foot is cut
            // off: with a line height of 30 and a rectangle 70 high, lines start at 0, 30 and 60,
            // and the one at 90 stops the layout.
            if (top >= rect.height && !out.lines.empty()) {
                out.overflowed = true;
                return out;
            }
            if (top + glyphHeight > rect.height + 0.5f) out.overflowed = true;
            Line line;
            size_t next = end;
            size_t chunk = std::min(end, pos + window);
            while (true) {
                s.font->Shape(text, pos, chunk, size, s.features, &shaped);
                float pen = 0;
                size_t breakGlyph = 0;  // glyphs before the last break opportunity
                size_t cut = shaped.size();
                bool full = false;
                for (size_t i = 0; i < shaped.size(); ++i) {
                    const ShapedGlyph& g = shaped[i];
                    const bool space = IsSpace(text[g.cluster]);
                    // Spaces never fill a line; they hang past the edge, so a word that just fits
                    // stays. Requiring i > 0 gives even the narrowest rectangle one glyph per
                    // line, so the loop always advances.
                    if (!space && pen + g.advance > width + 0.01f && i > 0) {
                        full = true;
                        if (s.wrap)
                            cut = breakGlyph > 0 ? breakGlyph : i;
                        else
                            cut = i + 1;  // the glyph across the edge is cut by clipping
                        break;
                    }
                    pen += g.advance;
                    if (space) breakGlyph = i + 1;
                }
                // The window ran out before the line did, so where it ends is not yet known: shape
                // again from the same start with twice the characters (88, then 176).
                if (!full && chunk < end) {
                    chunk = std::min(end, pos + (chunk - pos) * 2);
                    continue;
                }
                cut = std::min(cut, shaped.size());
                line.glyphs.assign(shaped.begin(), shaped.begin() + ptrdiff_t(cut));
                if (!full)
                    next = end;
                else if (!s.wrap)
                    next = end, out.overflowed = true;
                else
                    next = cut < shaped.size() ? shaped[cut].cluster : chunk;
                break;
            }
            // Trailing spaces move the pen but not the width, so they do not shift centred or
            // right-aligned lines.
            float pen = 0;
            for (const ShapedGlyph& g : line.glyphs) {
                pen += g.advance;
                if (!IsSpace(text[g.cluster])) line.width = pen;
            }
            out.lines.push_back(std::move(line));
            // A wrapped line's next one starts at the following word.
            pos = std::max(next, pos + 1);
            while (pos < end && IsSpace(text[pos]))
                ++pos;
        } while (pos < end);
        paragraph = end + 1;
    }
    return out;
}

}  // namespace

TextLayoutResult TextLayout::Build(std::string_view utf8, const TextSettings& settings, Rect rect,
                                   GlyphAtlas& atlas) {
    TextLayoutResult result;
    // Written as !(x > 0) so that NaN sizes are turned away along with zero and negative ones.
    if (!settings.font || !(rect.width > 0) || !(rect.height > 0)) return result;
    const std::u32string text = DecodeUtf8(utf8);

    int size = std::clamp(settings.fontSize, 1, 256);
    Measured measured;
    // Binary search for the largest size that does not overflow, ignoring fontSize. With 10 to 40
    // it tries 25, then 33 if that fits or 17 if not. When nothing fits, size keeps its starting
    // value, the minimum. With wrap on, only height can overflow, as long words are broken
    // instead.
    if (settings.bestFit) {
        int lo = std::clamp(std::min(settings.minSize, settings.maxSize), 1, 256);
        int hi = std::clamp(std::max(settings.minSize, settings.maxSize), 1, 256);
        size = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (!Measure(text, settings, mid, rect).overflowed)
                size = mid, lo = mid + 1;
            else
                hi = mid - 1;
        }
    }
    measured = Measure(text, settings, size, rect);

    const FontMetrics metrics = settings.font->Metrics(size);
    const float lineHeight = metrics.lineHeight * std::max(0.1f, settings.lineSpacing);
    // Measure returns at least one line here, so size() - 1 cannot wrap around. The last line
    // counts as ascender to descender, without line spacing.
    const float block =
        float(measured.lines.size() - 1) * lineHeight + metrics.ascender - metrics.descender;
    // Relies on TextAnchor listing its values row by row: MiddleRight is 5, giving column 2 and
    // row 1.
    const int column = int(settings.alignment) % 3, row = int(settings.alignment) / 3;
    float offsetY = 0;
    if (block < rect.height) offsetY = row == 0 ? 0 : (rect.height - block) * (row == 1 ? 0.5f : 1);

    struct Placed {
        Rect rect;
        float atlasX, atlasY;
        bool fallback;
    };
    std::vector<Placed> placed;
    atlas.BeginUse();
    const float right = rect.x + rect.width, bottom = rect.y + rect.height;
    for (size_t l = 0; l < measured.lines.size(); ++l) {
        const Line& line = measured.lines[l];
        result.width = std::max(result.width, line.width);
        float x = 0;
        if (line.width < rect.width)
            x = column == 0 ? 0 : (rect.width - line.width) * (column == 1 ? 0.5f : 1);
        const float baseline = rect.y + offsetY + float(l) * lineHeight + metrics.ascender;
        float pen = rect.x + x;
        for (const ShapedGlyph& g : line.glyphs) {
            const AtlasGlyph* a = atlas.Get(*settings.font, g.glyph, size);
            if (a && a->width > 0) {
                // Whole pixels, so glyphs land on the atlas's pixel grid and stay crisp.
                const Rect quad(std::round(pen + g.xOffset) + float(a->left),
                                std::round(baseline - g.yOffset) - float(a->top), float(a->width),
                                float(a->height));
                // Marks over a first-line capital may rise above the top: they stay whole, up
                // to an em above it.
                const float x0 = std::max(quad.x, rect.x);
                const float y0 = std::max(quad.y, rect.y - float(size));
                const float x1 = std::min(quad.x + quad.width, right);
                const float y1 = std::min(quad.y + quad.height, bottom);
                // The atlas position moves by as much as the quad's left and top were trimmed: a
                // quad at x = 97 in a rectangle starting at 100 skips 3 atlas columns, so the
                // glyph is cut rather than squeezed.
                if (x1 > x0 && y1 > y0)
                    placed.push_back({Rect::MinMaxRect(x0, y0, x1, y1), float(a->x) + x0 - quad.x,
                                      float(a->y) + y0 - quad.y, g.glyph == 0});
            }
            pen += g.advance;
        }
    }
    // Read after the last Get, so that every UV is relative to the size the atlas has once all the
    // glyphs have been requested.
    const float atlasW = float(atlas.width()), atlasH = float(atlas.height());
    result.quads.reserve(placed.size());
    for (const Placed& p : placed)
        result.quads.push_back(
            {p.rect,
             {p.atlasX / atlasW, p.atlasY / atlasH},
             {(p.atlasX + p.rect.width) / atlasW, (p.atlasY + p.rect.height) / atlasH},
             settings.color,
             p.fallback});
    result.fontSize = size;
    result.lines = int(measured.lines.size());
    result.overflowed = measured.overflowed;
    return result;
}

}  // namespace Engine
