/*
 * Copies small sprites into shared pages and hands back the page texture with the UV rectangle of
 * the copy. Pack and White write to a page's pixels in memory and mark it dirty; Flush then sends
 * dirty pages to their textures, so a new sprite shows only after the next Flush. The white block
 * goes in before any sprite, at the corner of the first page. Pack keeps no record of sprites, so
 * packing one twice takes two cells.
 */
#include "platform/ui/SpritePages.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr int kMargin = 2;
constexpr int kWhiteSize = 4;
}  // namespace

SpritePages::SpritePages() : SpritePages(Options{}) {}

SpritePages::SpritePages(Options options) : options_(options) {}

// The returned reference lasts only until the next AddPage, since push_back may move the pages.
// The textures stay put behind unique_ptr, so pointers already handed out in a PackedSprite keep
// working.
SpritePages::Page& SpritePages::AddPage() {
    Page page;
    page.texture = std::make_unique<Texture2D>(options_.pageSize, options_.pageSize);
    page.pixels.assign(size_t(options_.pageSize) * options_.pageSize, Color32(0, 0, 0, 0));
    pages_.push_back(std::move(page));
    return pages_.back();
}

// A cell that would cross the right edge starts a new shelf below the tallest cell of the current
// one. On a 1024 page, 36-pixel cells after the 4-pixel white block fit 28 to the first shelf (4 +
// 28 * 36 = 1012).
bool SpritePages::Place(Page& page, int width, int height, int* x, int* y) {
    const int size = options_.pageSize;
    if (page.shelfX + width > size) {  // next shelf
        page.shelfY += page.shelfHeight;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfY + height > size || width > size) return false;
    *x = page.shelfX, *y = page.shelfY;
    page.shelfX += width;
    page.shelfHeight = std::max(page.shelfHeight, height);
    return true;
}

PackedSprite SpritePages::White() {
    if (white_.texture) return white_;
    Page& page = pages_.empty() ? AddPage() : pages_.front();
    int x = 0, y = 0;
    Place(page, kWhiteSize, kWhiteSize, &x, &y);
    for (int j = 0; j < kWhiteSize; ++j)
        for (int i = 0; i < kWhiteSize; ++i)
            page.pixels[size_t(y + j) * options_.pageSize + size_t(x + i)] = Color32(255, 255, 255);
    page.dirty = true;
    const float s = float(options_.pageSize);
    // The middle of the block: bilinear taps stay inside it.
    white_ = {page.texture.get(),
              {(x + 1.5f) / s, (y + 1.5f) / s},
              {(x + kWhiteSize - 1.5f) / s, (y + kWhiteSize - 1.5f) / s}};
    return white_;
}

PackedSprite SpritePages::Pack(Texture2D& sprite) {
    const int w = sprite.width(), h = sprite.height();
    if (w > options_.maxSprite || h > options_.maxSprite) return {&sprite};
    if (pages_.empty()) White();
    const int cellW = w + 2 * kMargin, cellH = h + 2 * kMargin;
    int x = 0, y = 0;
    Page* page = nullptr;
    for (Page& p : pages_)
        if (Place(p, cellW, cellH, &x, &y)) {
            page = &p;
            break;
        }
    if (!page) {
        if (int(pages_.size()) >= options_.maxPages) return {&sprite};
        page = &AddPage();
        if (!Place(*page, cellW, cellH, &x, &y)) return {&sprite};
    }
    const std::vector<Color32>& source = sprite.GetPixels32();
    const int size = options_.pageSize;
    for (int j = 0; j < cellH; ++j) {
        // Clamping repeats the nearest edge texel into the margin: j = 0, 1 and 2 all read source
        // row 0.
        const int sy = std::clamp(j - kMargin, 0, h - 1);
        for (int i = 0; i < cellW; ++i) {
            const int sx = std::clamp(i - kMargin, 0, w - 1);
            page->pixels[size_t(y + j) * size + size_t(x + i)] = source[size_t(sy) * w + sx];
        }
    }
    page->dirty = true;
    const float s = float(size);
    return {page->texture.get(),
            {(x + kMargin) / s, (y + kMargin) / s},
            {(x + kMargin + w) / s, (y + kMargin + h) / s}};
}

void SpritePages::Flush() {
    for (Page& page : pages_) {
        if (!page.dirty) continue;
        page.texture->SetPixels32(page.pixels);
        page.texture->Apply();
        page.dirty = false;
    }
}

}  // namespace Engine
