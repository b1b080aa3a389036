#pragma once
// Helpers for the UI tests: text drawn on the CPU from the atlas's coverage, as a batcher would
// draw it, so tests can look at the pixels without a canvas.
#include <cmath>

#include "platform/render/Image.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/TextLayout.h"

namespace Engine::UiTesting {

// Blends every quad's glyph coverage, tinted by its colour, over the image ("source over").
inline void CompositeText(Image& image, const TextLayoutResult& text, const GlyphAtlas& atlas) {
    const std::vector<uint8_t>& coverage = atlas.pixels();
    for (const GlyphQuad& q : text.quads) {
        const int x0 = int(std::lround(q.rect.x)), y0 = int(std::lround(q.rect.y));
        const int ax = int(std::lround(q.uvMin.x * atlas.width()));
        const int ay = int(std::lround(q.uvMin.y * atlas.height()));
        for (int y = 0; y < int(q.rect.height); ++y)
            for (int x = 0; x < int(q.rect.width); ++x) {
                const int px = x0 + x, py = y0 + y;
                if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
                const float a =
                    coverage[size_t(ay + y) * atlas.width() + size_t(ax + x)] / 255.0f * q.color.a;
                uint8_t* p = image.pixel(px, py);
                const float c[3] = {q.color.r, q.color.g, q.color.b};
                for (int k = 0; k < 3; ++k)
                    p[k] = uint8_t(std::lround(p[k] * (1 - a) + c[k] * 255 * a));
                p[3] = uint8_t(std::lround(p[3] * (1 - a) + 255 * a));
            }
    }
}

// The smallest rectangle of pixels that differ from `background`, or an empty one.
struct InkBox {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive
    bool empty() const { return x1 < x0; }
};
inline InkBox FindInk(const Image& image, const uint8_t background[3]) {
    InkBox box;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.pixel(x, y);
            if (std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) +
                    std::abs(p[2] - background[2]) <
                48)
                continue;
            box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x), box.y1 = std::max(box.y1, y);
        }
    return box;
}

}  // namespace Engine::UiTesting
