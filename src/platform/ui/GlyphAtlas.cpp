#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

constexpr int kPadding = 1;  // empty pixels between glyphs, so filtering never bleeds

uint64_t KeyOf(const Font& font, uint32_t glyph, int pixelSize) {
    // Instance ids are never reused within a run, so a font made after another was destroyed
    // cannot find the old one's glyphs. Faces have at most 65,535 glyphs.
    return (uint64_t(uint32_t(font.GetInstanceID())) << 32) | (uint64_t(pixelSize & 0x1FF) << 23) |
           (glyph & 0x7FFFFFu);
}

// Shelves come in height classes, so glyphs of nearby sizes share them.
int ShelfClass(int height) {
    return (height + 2 * kPadding + 7) / 8 * 8;
}

}  // namespace

GlyphAtlas::GlyphAtlas() : GlyphAtlas(Options{}) {}

GlyphAtlas::GlyphAtlas(Options options) : options_(options) {
    options_.width = std::max(16, options_.width);
    options_.pageHeight = std::max(16, options_.pageHeight);
    options_.maxPages = std::max(1, options_.maxPages);
    pixels_.assign(size_t(options_.width) * options_.pageHeight, 0);
}

const AtlasGlyph* GlyphAtlas::Get(const Font& font, uint32_t glyph, int pixelSize) {
    const uint64_t key = KeyOf(font, glyph, pixelSize);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) {
        found->second.lastUse = clock_;
        if (found->second.shelf >= 0) shelves_[size_t(found->second.shelf)].lastUse = clock_;
        return &found->second;
    }
    const GlyphBitmap bitmap = font.Rasterize(glyph, pixelSize);
    AtlasGlyph placed;
    placed.width = bitmap.width;
    placed.height = bitmap.height;
    placed.left = bitmap.left;
    placed.top = bitmap.top;
    placed.lastUse = clock_;
    if (bitmap.width > 0 && bitmap.height > 0) {
        int shelf = -1;
        if (!Place(bitmap.width, bitmap.height, &shelf)) {
            ++refused_;
            return nullptr;
        }
        Shelf& s = shelves_[size_t(shelf)];
        placed.shelf = shelf;
        placed.x = s.used + kPadding;
        placed.y = s.y + kPadding;
        s.used += bitmap.width + 2 * kPadding;
        s.lastUse = clock_;
        s.keys.push_back(key);
        for (int row = 0; row < bitmap.height; ++row)
            std::memcpy(&pixels_[size_t(placed.y + row) * options_.width + placed.x],
                        &bitmap.coverage[size_t(row) * bitmap.width], size_t(bitmap.width));
        ++version_;
    }
    return &glyphs_.emplace(key, placed).first->second;
}

bool GlyphAtlas::Place(int width, int height, int* shelf) {
    const int needed = width + 2 * kPadding;
    if (needed > options_.width || ShelfClass(height) > options_.pageHeight * options_.maxPages)
        return false;
    const int cls = ShelfClass(height);
    // The lowest shelf with room that is tall enough; a tall one (made of merged shelves) takes
    // small glyphs too rather than leaving its width empty.
    int best = -1;
    for (size_t i = 0; i < shelves_.size(); ++i) {
        const Shelf& s = shelves_[i];
        if (s.height < cls || s.used + needed > options_.width) continue;
        if (best < 0 || s.height < shelves_[size_t(best)].height) best = int(i);
    }
    if (best >= 0 && shelves_[size_t(best)].height <= cls + 8) return *shelf = best, true;
    if ((*shelf = AddShelf(cls)) >= 0) return true;
    if (best >= 0) return *shelf = best, true;
    return (*shelf = ReuseShelf(cls)) >= 0;
}

int GlyphAtlas::AddShelf(int height) {
    while (shelfTop_ + height > this->height()) {
        if (pages_ >= options_.maxPages) return -1;
        ++pages_;
        pixels_.resize(size_t(options_.width) * this->height(), 0);
        ++version_;
    }
    shelves_.push_back({shelfTop_, height, 0, clock_, {}});
    shelfTop_ += height;
    return int(shelves_.size() - 1);
}

int GlyphAtlas::ReuseShelf(int height) {
    // The oldest run of neighbouring shelves, none used now, that together are tall enough;
    // usually one shelf, several when a taller glyph needs rows of smaller ones. Merged shelves
    // keep their places in the list with no height, so glyphs' shelf numbers stay right.
    int best = -1, bestEnd = -1;
    uint64_t bestAge = 0;
    for (size_t i = 0; i < shelves_.size(); ++i) {
        int total = 0;
        uint64_t age = 0;
        size_t j = i;
        for (; j < shelves_.size() && total < height; ++j) {
            const Shelf& s = shelves_[j];
            if (s.lastUse >= clock_ && s.height > 0) break;
            total += s.height;
            age = std::max(age, s.lastUse);
        }
        if (total < height || shelves_[i].height == 0) continue;
        if (best < 0 || age < bestAge) best = int(i), bestEnd = int(j), bestAge = age;
    }
    if (best < 0) return -1;
    Shelf& first = shelves_[size_t(best)];
    for (int k = best; k < bestEnd; ++k) {
        Shelf& s = shelves_[size_t(k)];
        for (uint64_t key : s.keys)
            glyphs_.erase(key);
        evicted_ += s.keys.size();
        s.keys.clear();
        s.used = 0;
        if (k > best) first.height += s.height, s.height = 0;
    }
    for (int row = first.y; row < first.y + first.height; ++row)
        std::memset(&pixels_[size_t(row) * options_.width], 0, size_t(options_.width));
    ++version_;
    return best;
}

}  // namespace Engine
