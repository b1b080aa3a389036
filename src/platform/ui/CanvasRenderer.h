#pragma once
// CanvasRenderer: draws the user interface over the cameras, before the frame is presented or
// captured. Every enabled root canvas, and every nested canvas that overrides sorting, is drawn
// in sort order (Canvas::CanvasesInDrawOrder); its elements (Image, RawImage, Text) in hierarchy
// order, an object's text above its image, alpha blended and faded by their canvas groups, and
// clipped by the RectMask2Ds above them.
//
// Batching: small sprites are packed into shared pages (SpritePages) that also hold a white block
// for plain rectangles, and glyphs are sampled from the glyph atlas on a second texture unit, so
// text never breaks a batch: consecutive quads of one page (or of glyphs) go out in one draw
// call, and a typical screen of panels, buttons and labels costs one. Each canvas keeps one
// vertex buffer, rebuilt only when the canvas's layout or one of its elements changed; a label
// keeps its laid-out glyphs until its text, font, size or rectangle changes (or the atlas moved
// them), so an unchanged label is never shaped again. All of this is counted (rebuildCount,
// drawCallCount, textLayoutCount) so that an unchanged screen can be shown to cost nothing.
//
// Text is laid out in screen pixels (its size times the canvas's scale) and placed on whole
// pixels, so it stays crisp at any DPI. Outline draws the glyphs in the effect colour at eight
// offsets beneath them, Shadow one offset copy beneath.
//
// DrawLabel draws text at once into the frame already drawn, for the immediate-mode GUI.
//
// A canvas installs the renderer on its runtime's render system when it is enabled; without
// graphics there is none and nothing is drawn.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasGeometry.h"
#include "platform/ui/SpritePages.h"
#include "platform/ui/TextLayout.h"

namespace Engine {

class Canvas;
class Font;
class GlyphTexture;
class Runtime;
class ShaderProgram;
class Texture;
class Texture2D;
struct ObjectHandle;
namespace UI {
class Text;
}

class CanvasRenderer : public OverlayPass {
public:
    ~CanvasRenderer() override;

    // The runtime's renderer, made on first use; null without graphics.
    static CanvasRenderer* Install(Runtime& runtime);
    static CanvasRenderer* Of(Runtime& runtime);

    void Draw(int width, int height) override;

    // Text drawn now over the frame drawn so far (after the canvases), in `rect` of screen
    // pixels from the top left, at `fontSize` pixels.
    void DrawLabel(Rect rect, const std::string& text, const std::string& font, int fontSize,
                   TextAnchor alignment, Color color);
    // A plain rectangle drawn now over the frame drawn so far, like DrawLabel.
    void DrawRect(Rect rect, Color color);

    // Vertex buffers rebuilt, draw calls issued and texts laid out since the start.
    int rebuildCount() const { return rebuilds_; }
    int drawCallCount() const { return drawCalls_; }
    int textLayoutCount() const { return textLayouts_; }

private:
    struct SpriteEntry {
        Texture2D* texture = nullptr;  // null: missing
        PackedSprite packed;
        float border[4] = {0, 0, 0, 0};  // left, top, right, bottom in 1x pixels
        float scale = 1;                 // texture pixels per 1x pixel
    };
    struct CanvasBatch {
        std::vector<uintptr_t> signature;  // what the quads were built from
        int layoutCount = -1;
        unsigned vao = 0, vbo = 0;
        std::vector<std::pair<Texture*, int>> runs;  // texture, quad count
        int quadCount = 0;
    };
    // What a label's glyphs were laid out from besides its text and font; with those equal,
    // equal keys give equal glyphs.
    struct TextKey {
        int fontSize = 0, minSize = 0, maxSize = 0, alignment = 0;
        float lineSpacing = 0, width = 0, height = 0;
        bool wrap = false, bestFit = false;
        uint64_t epoch = 0;
        bool operator==(const TextKey&) const = default;
    };
    struct TextCache {
        std::shared_ptr<ObjectHandle> owner;  // tells a reused address from the same label
        std::string text, font;
        TextKey key;
        std::vector<GlyphQuad> quads;  // pixels from the rectangle's top left, y down
        uint64_t generation = 0;
        bool used = false;
    };

    CanvasRenderer() = default;
    bool EnsureGl();
    const SpriteEntry& SpriteFor(const std::string& path, bool highDensity);
    const TextCache& LaidOut(const UI::Text& text, float pixelsPerUnit, float width, float height);
    void Collect(Canvas& canvas, std::vector<CanvasQuad>* quads, std::vector<uintptr_t>* signature);
    void Upload(CanvasBatch& batch, const std::vector<CanvasQuad>& quads);
    void BeginDrawing(int width, int height);
    void EndDrawing();

    Runtime* runtime_ = nullptr;
    std::unique_ptr<ShaderProgram> program_;
    std::unique_ptr<Texture2D> placeholder_;
    SpritePages pages_;
    bool glFailed_ = false;
    std::map<std::string, SpriteEntry> sprites_;
    std::set<std::string> reportedMissing_;
    std::map<const Canvas*, CanvasBatch> batches_;
    std::unordered_map<const UI::Text*, TextCache> texts_;
    uint64_t textGeneration_ = 0;
    CanvasBatch labelBatch_;
    std::map<std::string, std::vector<GlyphQuad>> labels_;  // the GUI's, by content
    std::map<std::string, std::vector<GlyphQuad>> labelsInUse_;
    int labelFrame_ = -1;
    int rebuilds_ = 0;
    int drawCalls_ = 0;
    int textLayouts_ = 0;
};

}  // namespace Engine
