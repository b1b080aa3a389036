// Lays out arbitrary bytes as text in Comfortaa with settings taken from the first bytes, in a
// small atlas that must evict. Every quad must lie inside the rectangle (marks over the first
// line may rise above its top) with UVs inside the atlas.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ui/TextLayout.h"

namespace {

std::unique_ptr<Engine::Font> LoadComfortaa() {
    std::ifstream in("/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    std::string error;
    auto font = Engine::Font::FromBytes(std::move(bytes), "Comfortaa-Regular.ttf", &error);
    return font ? std::move(font) : Engine::Font::Placeholder();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<Engine::Font> font = LoadComfortaa();
    static Engine::GlyphAtlas atlas({256, 64, 2});
    if (size < 5) return 0;
    Engine::TextSettings settings;
    settings.font = font.get();
    settings.fontSize = 1 + data[0] % 120;
    settings.alignment = Engine::TextAnchor(data[1] % 9);
    settings.wrap = (data[2] & 1) != 0;
    settings.bestFit = (data[2] & 2) != 0;
    settings.features = (data[2] & 4) == 0;
    settings.lineSpacing = 0.5f + (data[2] >> 4) / 8.0f;
    settings.minSize = 4;
    settings.maxSize = 4 + data[0] % 100;
    const Engine::Rect rect(3, 7, float(data[3]) * 4, float(data[4]) * 2);
    const std::string text(reinterpret_cast<const char*>(data + 5), size - 5);
    const Engine::TextLayoutResult r = Engine::TextLayout::Build(text, settings, rect, atlas);
    for (const Engine::GlyphQuad& q : r.quads) {
        // Marks over first-line capitals may rise above the top, never by a whole em.
        if (q.rect.x < rect.x || q.rect.y < rect.y - float(r.fontSize) ||
            q.rect.x + q.rect.width > rect.x + rect.width ||
            q.rect.y + q.rect.height > rect.y + rect.height)
            std::abort();
        if (q.uvMin.x < 0 || q.uvMin.y < 0 || q.uvMax.x > 1.0001f || q.uvMax.y > 1.0001f)
            std::abort();
    }
    return 0;
}
