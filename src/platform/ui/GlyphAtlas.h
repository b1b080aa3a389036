#pragma once
// GlyphAtlas: the one texture that holds the rasterised glyphs of every font and size, as
// coverage (one byte per pixel) on the CPU; a renderer uploads `pixels()` when `version()` has
// changed. Glyphs are packed on shelves (rows of one height class). When no shelf has room the
// atlas grows by a page of rows, up to `maxPages`; after that it evicts the glyphs of the least
// recently used shelf that is tall enough (or of neighbouring shelves that together are) and
// packs there. Glyphs used since the last `BeginUse()` are never evicted, so the quads of one
// layout stay valid; a glyph that cannot be placed without that is refused (null) and counted in
// `refused()`. Memory never exceeds width * pageHeight * maxPages bytes.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/ui/Font.h"

namespace Engine {

struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;  // pixels in the atlas
    int left = 0, top = 0;                    // as in GlyphBitmap
    int shelf = -1;
    uint64_t lastUse = 0;
};

class GlyphAtlas {
public:
    struct Options {
        int width = 1024;
        int pageHeight = 256;
        int maxPages = 8;
    };
    GlyphAtlas();
    explicit GlyphAtlas(Options options);

    // Starts a new use (a layout): glyphs found or added from here on are kept until the next.
    void BeginUse() { ++clock_; }
    // The glyph of `font` at a size, rasterised on the first request. Null when the atlas cannot
    // hold it (see above).
    const AtlasGlyph* Get(const Font& font, uint32_t glyph, int pixelSize);

    int width() const { return options_.width; }
    int height() const { return pages_ * options_.pageHeight; }
    int pages() const { return pages_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    uint64_t version() const { return version_; }
    size_t glyphCount() const { return glyphs_.size(); }
    size_t evicted() const { return evicted_; }
    size_t refused() const { return refused_; }

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
        uint64_t lastUse = 0;
        std::vector<uint64_t> keys;
    };
    bool Place(int width, int height, int* shelf);
    int AddShelf(int height);
    int ReuseShelf(int height);

    Options options_;
    int pages_ = 1;
    int shelfTop_ = 0;  // first row no shelf holds
    std::vector<uint8_t> pixels_;
    std::vector<Shelf> shelves_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    uint64_t clock_ = 1;
    uint64_t version_ = 0;
    size_t evicted_ = 0, refused_ = 0;
};

}  // namespace Engine
