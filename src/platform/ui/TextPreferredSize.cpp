/*
 * Works out how much room a label asks for without placing glyphs or touching an atlas. Both
 * functions decode the text, split it at "\n" and shape each paragraph at the label's clamped
 * fontSize; best fit is not considered. The width is that of the widest paragraph left unwrapped,
 * while the height counts the lines that wrapping at a given width produces.
 */
#include "platform/ui/TextPreferredSize.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace Engine::UI {

namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

std::u32string Measured(const Text& text) {
    std::u32string chars = DecodeUtf8(text.text);
    // Bounds the cost of shaping; characters past the limit add nothing to either size.
    if (chars.size() > kMaxMeasuredCharacters) chars.resize(kMaxMeasuredCharacters);
    return chars;
}

int SizeOf(const Text& text) {
    return std::clamp(text.fontSize, 1, 256);
}

// Calls `paragraph(begin, end)` for each "\n"-separated run.
template <class F>
void ForEachParagraph(const std::u32string& chars, F paragraph) {
    size_t begin = 0;
    while (begin <= chars.size()) {
        size_t end = chars.find(U'\n', begin);
        if (end == std::u32string::npos) end = chars.size();
        paragraph(begin, end);
        begin = end + 1;
    }
}

}  // namespace

float PreferredTextWidth(const Text& text) {
    const Font* font = Font::Load(text.font);
    const std::u32string chars = Measured(text);
    std::vector<ShapedGlyph> shaped;
    float widest = 0;
    ForEachParagraph(chars, [&](size_t begin, size_t end) {
        font->Shape(chars, begin, end, SizeOf(text), true, &shaped);
        float pen = 0, width = 0;
        for (const ShapedGlyph& g : shaped) {
            pen += g.advance;
            if (!IsSpace(chars[g.cluster])) width = pen;  // trailing spaces take no room
        }
        widest = std::max(widest, width);
    });
    return widest;
}

float PreferredTextHeight(const Text& text, float width) {
    const Font* font = Font::Load(text.font);
    const std::u32string chars = Measured(text);
    const int size = SizeOf(text);
    std::vector<ShapedGlyph> shaped;
    int lines = 0;
    ForEachParagraph(chars, [&](size_t begin, size_t end) {
        ++lines;
        if (!text.wrap) return;
        font->Shape(chars, begin, end, size, true, &shaped);
        float pen = 0, sinceBreak = 0;
        bool canBreak = false;
        for (const ShapedGlyph& g : shaped) {
            const bool space = IsSpace(chars[g.cluster]);
            // The pen > 0 test keeps a glyph wider than the whole width on its line instead of
            // adding an empty one before it.
            if (!space && pen > 0 && pen + g.advance > width + 0.01f) {
                ++lines;
                // The word in progress moves down whole when the line has a space to break at.
                pen = canBreak ? sinceBreak : 0;
                // At width 100, take a 60-wide word, a 10-wide space and 25 of the next word: the
                // pen is at 95, and a glyph of 10 overflows. The new line starts at 25 and grows
                // to 35. With canBreak cleared, a word that outgrows this line too is split
                // between characters.
                sinceBreak = pen;
                canBreak = false;
            }
            pen += g.advance;
            if (space) {
                canBreak = true;
                sinceBreak = 0;
            } else {
                sinceBreak += g.advance;
            }
        }
    });
    const FontMetrics metrics = font->Metrics(size);
    const float lineHeight = metrics.lineHeight * std::max(0.1f, text.lineSpacing);
    // Even empty text counts as one paragraph, so lines is at least 1 and the height never falls
    // below one line.
    return float(lines - 1) * lineHeight + metrics.ascender - metrics.descender;
}

}  // namespace Engine::UI
