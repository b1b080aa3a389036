#pragma once
// CanvasGeometry: the shapes the canvas renderer sends to the GPU — textured quads in screen
// pixels with a UV per corner — and how polygons (filled images, clipped pieces) become them.
// Emitting into a null list does nothing (a pass that only fingerprints). A quad is drawn as the
// triangles (0, 1, 2) and (0, 2, 3), so a convex polygon fans into quads from its first point and a
// lone triangle repeats its last corner.
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace Engine {

class Texture;

struct CanvasQuad {
    Vector2 corners[4];  // screen pixels, y up
    Vector2 uv[4];
    Color color;
    Texture* texture = nullptr;  // ignored when `glyph`
    bool glyph = false;          // sampled from the glyph atlas instead
};

// A screen-aligned clipping rectangle in pixels; inactive clips nothing.
struct CanvasClip {
    bool active = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    CanvasClip Intersect(const CanvasClip& other) const;
    bool empty() const { return active && (x1 <= x0 || y1 <= y0); }
};

// One corner of a polygon: position in screen pixels and its UV.
struct CanvasVertex {
    Vector2 position, uv;
};

// Appends a convex polygon (at most 16 points, in order), clipped, as quads. The template
// carries colour, texture and glyph flag.
void EmitPolygon(const CanvasVertex* points, int count, const CanvasClip& clip,
                 const CanvasQuad& style, std::vector<CanvasQuad>* out);

// The rectangle [x0, x1] x [y0, y1] of a local space (y up) carried to the screen, UV from
// uv0 (at x0, y0) to uv1 (at x1, y1), clipped.
void EmitRect(const Matrix4x4& toScreen, float x0, float y0, float x1, float y1, Vector2 uv0,
              Vector2 uv1, const CanvasClip& clip, const CanvasQuad& style,
              std::vector<CanvasQuad>* out);

// How much of a rectangle a filled image shows.
struct FillSpec {
    int method = 0;  // 0 horizontal, 1 vertical, 4 radial 360
    float amount = 1;
    int origin = 0;
    bool clockwise = true;
};

// The filled part of `rect` (local, y up) with UVs spanning uv0..uv1 over the whole rectangle.
void EmitFilled(const Matrix4x4& toScreen, Rect rect, Vector2 uv0, Vector2 uv1,
                const FillSpec& fill, const CanvasClip& clip, const CanvasQuad& style,
                std::vector<CanvasQuad>* out);

}  // namespace Engine
