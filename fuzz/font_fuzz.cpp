// Feeds arbitrary bytes to the font loader, as a damaged font asset would, then shapes and
// rasterises a few characters with whatever loaded. It must give a font or an error, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto font =
        Engine::Font::FromBytes(std::vector<uint8_t>(data, data + size), "Fonts/Fuzz.ttf", &error);
    if (!font) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::u32string text = U"AV fi Пр猫\uFFFD";
    std::vector<Engine::ShapedGlyph> glyphs;
    font->Shape(text, 0, text.size(), 16, true, &glyphs);
    for (size_t i = 0; i < glyphs.size() && i < 8; ++i) {
        const Engine::GlyphBitmap bitmap = font->Rasterize(glyphs[i].glyph, 16);
        if (bitmap.coverage.size() != size_t(bitmap.width) * size_t(bitmap.height)) std::abort();
    }
    font->Metrics(16);
    return 0;
}
