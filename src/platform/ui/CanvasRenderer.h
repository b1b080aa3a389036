#pragma once
// CanvasRenderer: draws the user interface over the cameras, before the frame is presented or
// captured. Every enabled root canvas is drawn in sort order (Canvas::RootCanvasesInDrawOrder),
// its elements (Image, RawImage) in hierarchy order, alpha blended and faded by their canvas
// groups. Each canvas keeps one vertex buffer; consecutive quads of one texture go out in one
// draw call. The buffer is rebuilt only when the canvas's layout or one of its elements changed,
// and both are counted (rebuildCount, drawCallCount) so that an unchanged screen can be shown
// to cost no rebuild.
//
// A canvas installs the renderer on its runtime's render system when it is enabled; without
// graphics there is none and nothing is drawn.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/RenderSystem.h"

namespace Engine {

class Canvas;
class Runtime;
class ShaderProgram;
class Texture;
class Texture2D;

class CanvasRenderer : public OverlayPass {
public:
    ~CanvasRenderer() override;

    // The runtime's renderer, made on first use; null without graphics.
    static CanvasRenderer* Install(Runtime& runtime);
    static CanvasRenderer* Of(Runtime& runtime);

    void Draw(int width, int height) override;

    // Vertex buffers rebuilt and draw calls issued since the start.
    int rebuildCount() const { return rebuilds_; }
    int drawCallCount() const { return drawCalls_; }

    // One textured quad of a canvas's buffer, corners in screen pixels.
    struct Quad {
        Vector2 corners[4];  // bottom-left, top-left, top-right, bottom-right
        Vector2 uvMin, uvMax;
        Color color;
        Texture* texture = nullptr;
    };

private:
    struct SpriteEntry {
        Texture2D* texture = nullptr;    // null: missing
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

    CanvasRenderer() = default;
    bool EnsureGl();
    const SpriteEntry& SpriteFor(const std::string& path, bool highDensity);
    void Collect(Canvas& canvas, std::vector<Quad>* quads, std::vector<uintptr_t>* signature);
    void Upload(CanvasBatch& batch, const std::vector<Quad>& quads);

    std::unique_ptr<ShaderProgram> program_;
    std::unique_ptr<Texture2D> white_, placeholder_;
    bool glFailed_ = false;
    std::map<std::string, SpriteEntry> sprites_;
    std::set<std::string> reportedMissing_;
    std::map<const Canvas*, CanvasBatch> batches_;
    int rebuilds_ = 0;
    int drawCalls_ = 0;
};

}  // namespace Engine
