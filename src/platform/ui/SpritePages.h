#pragma once
// SpritePages: small interface sprites packed into shared RGBA pages, so that a screen of
// panels, buttons and icons samples one texture and the canvas draws it in few calls. A sprite
// of at most `maxSprite` pixels a side is copied into a page of `pageSize` squared on shelves,
// its edge pixels repeated into a 2-pixel margin so bilinear sampling never reads a neighbour;
// larger sprites keep their own texture. The first page also holds a white block, so plain
// rectangles batch with sprites. Pages are uploaded in Flush(), once per frame.
#include <memory>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/render/Texture2D.h"

namespace Engine {

struct PackedSprite {
    Texture* texture = nullptr;        // the page, or the sprite's own texture
    Vector2 uvMin{0, 0}, uvMax{1, 1};  // where the sprite is (v up, as textures are)
};

class SpritePages {
public:
    struct Options {
        int pageSize = 1024;
        int maxSprite = 256;
        int maxPages = 4;
    };
    SpritePages();
    explicit SpritePages(Options options);

    // The sprite's place: packed on a page when it is small and fits, else its own texture.
    PackedSprite Pack(Texture2D& sprite);
    // A texel region of pure white, for untextured rectangles.
    PackedSprite White();
    // Uploads the pages changed since the last call.
    void Flush();

    int pageCount() const { return int(pages_.size()); }

private:
    struct Page {
        std::unique_ptr<Texture2D> texture;
        std::vector<Color32> pixels;
        int shelfY = 0, shelfHeight = 0, shelfX = 0;
        bool dirty = false;
    };
    bool Place(Page& page, int width, int height, int* x, int* y);
    Page& AddPage();

    Options options_;
    std::vector<Page> pages_;
    PackedSprite white_;
};

}  // namespace Engine
