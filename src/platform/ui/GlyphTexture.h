#pragma once
// GlyphTexture: the GPU copy of a GlyphAtlas, for anything that draws text (the canvas, a 3D
// text mesh). It samples as white with the glyph coverage in alpha, so an ordinary textured,
// alpha-blended shader tinted by a vertex or material colour draws the glyphs in that colour;
// the atlas's quads (TextLayout's uvMin/uvMax) address it directly, v growing downward as the
// atlas's rows do.
//
//     GlyphTexture& glyphs = GlyphTexture::Shared(runtime);
//     TextLayoutResult laid = TextLayout::Build(text, settings, rect, glyphs.atlas());
//     glBindTexture(GL_TEXTURE_2D, glyphs.glId());   // uploads what changed since the last draw
//
// The copy is refreshed only when the atlas's version changed since the last upload; when the
// atlas grew by pages the texture is reallocated at the new height, otherwise the pixels are
// replaced in place. The GL texture is made lazily, so layouts can run without a GL context.
// UVs depend on the atlas's height, and a full atlas evicts glyphs: a renderer that keeps quads
// from one frame to the next rebuilds them when `layoutEpoch()` changed.
#include <cstdint>

#include "platform/render/Texture.h"
#include "platform/ui/GlyphAtlas.h"

namespace Engine {

class Runtime;

class GlyphTexture : public Texture {
public:
    // Tracks `atlas`, which must outlive it.
    explicit GlyphTexture(GlyphAtlas& atlas);
    ~GlyphTexture() override;

    // The one atlas and texture of a runtime, shared by every text renderer in it (made on
    // first use), so glyphs rasterised for one are drawn by all.
    static GlyphTexture& Shared(Runtime& runtime);

    GlyphAtlas& atlas() { return atlas_; }
    const GlyphAtlas& atlas() const { return atlas_; }
    int width() const override { return atlas_.width(); }
    int height() const override { return atlas_.height(); }

    // Uploads the atlas when its version changed since the last upload and a GL context is
    // current; true when it uploaded.
    bool Sync();
    // Sync(), then the GL name (0 without a GL context).
    unsigned glId() override;

    // Changes whenever quads laid out earlier may address the wrong pixels: the atlas grew (UVs
    // are relative to its height) or evicted glyphs.
    uint64_t layoutEpoch() const;
    // Uploads done since the start, for tests and benches.
    int uploadCount() const { return uploads_; }

protected:
    void OnDestroyNow() override;

private:
    void ReleaseGl();

    GlyphAtlas& atlas_;
    unsigned texture_ = 0;
    uint64_t uploadedVersion_ = 0;
    int uploadedHeight_ = 0;
    int uploads_ = 0;
};

}  // namespace Engine
