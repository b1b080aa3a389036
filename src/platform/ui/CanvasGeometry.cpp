/*
 * Turns rectangles and convex polygons into screen-space quads with a UV per corner, cutting them
 * to a screen-aligned clip on the way. A filled rectangle takes either the rectangle path or, for
 * a sweep, the polygon path as a series of triangles; the rectangle path hands over to the polygon
 * path once a clip is active. No state is kept between calls: results are appended to the caller's
 * list, so the order of calls is the order of the quads.
 */
#include "platform/ui/CanvasGeometry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Each of the four clip edges can add one corner to a convex polygon, so a clipped 16-point one
// needs at most 20.
constexpr int kMaxPoints = 24;
constexpr float kPi = 3.14159265358979f;

CanvasVertex Lerp(const CanvasVertex& a, const CanvasVertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t};
}

// Keeps the part of the polygon where side(p) >= 0 (side is linear along an edge).
template <class Side>
int ClipAgainst(const CanvasVertex* in, int count, CanvasVertex* out, Side side) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const CanvasVertex& a = in[i];
        const CanvasVertex& b = in[(i + 1) % count];
        const float sa = side(a.position), sb = side(b.position);
        if (sa >= 0 && n < kMaxPoints) out[n++] = a;
        // The signs differ here, so sa - sb cannot be zero. With sa = 3 and sb = -1 the cut is at
        // t = 0.75, and the UV is cut at the same t as the position.
        if ((sa >= 0) != (sb >= 0) && n < kMaxPoints) out[n++] = Lerp(a, b, sa / (sa - sb));
    }
    return n;
}

Vector2 Mix(Vector2 a, Vector2 b, float tx, float ty) {
    return {a.x + (b.x - a.x) * tx, a.y + (b.y - a.y) * ty};
}

}  // namespace

CanvasClip CanvasClip::Intersect(const CanvasClip& other) const {
    if (!active) return other;
    if (!other.active) return *this;
    // Boxes that do not meet come out with x1 < x0 or y1 < y0, which empty() reports.
    return {true, std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1),
            std::min(y1, other.y1)};
}

void EmitPolygon(const CanvasVertex* points, int count, const CanvasClip& clip,
                 const CanvasQuad& style, std::vector<CanvasQuad>* out) {
    if (count < 3 || !out) return;
    CanvasVertex a[kMaxPoints], b[kMaxPoints];
    count = std::min(count, kMaxPoints);
    std::copy(points, points + count, a);
    if (clip.active) {
        bool inside = true;
        for (int i = 0; i < count && inside; ++i) {
            const Vector2 p = a[i].position;
            inside = p.x >= clip.x0 && p.x <= clip.x1 && p.y >= clip.y0 && p.y <= clip.y1;
        }
        // A polygon wholly inside skips the four cuts and keeps its corners exactly.
        if (!inside) {
            // Each pass reads one buffer and writes the other, as ClipAgainst cannot work in
            // place. After four passes the result is back in a, where the fan below reads it.
            count = ClipAgainst(a, count, b, [&](Vector2 p) { return p.x - clip.x0; });
            count = ClipAgainst(b, count, a, [&](Vector2 p) { return clip.x1 - p.x; });
            count = ClipAgainst(a, count, b, [&](Vector2 p) { return p.y - clip.y0; });
            count = ClipAgainst(b, count, a, [&](Vector2 p) { return clip.y1 - p.y; });
            if (count < 3) return;
        }
    }
    // Five points give the quads (0, 1, 2, 3) and (0, 3, 4, 4).
    for (int i = 1; i + 1 < count; i += 2) {
        CanvasQuad q = style;
        const int last = std::min(i + 2, count - 1);
        const CanvasVertex* corners[4] = {&a[0], &a[i], &a[i + 1], &a[last]};
        for (int k = 0; k < 4; ++k) {
            q.corners[k] = corners[k]->position;
            q.uv[k] = corners[k]->uv;
        }
        out->push_back(q);
    }
}

void EmitRect(const Matrix4x4& toScreen, float x0, float y0, float x1, float y1, Vector2 uv0,
              Vector2 uv1, const CanvasClip& clip, const CanvasQuad& style,
              std::vector<CanvasQuad>* out) {
    if (!out) return;
    const float xs[4] = {x0, x0, x1, x1}, ys[4] = {y0, y1, y1, y0};
    const Vector2 uvs[4] = {{uv0.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}};
    CanvasVertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = toScreen.MultiplyPoint3x4(Vector3(xs[i], ys[i], 0));
        v[i] = {Vector2(p.x, p.y), uvs[i]};
    }
    if (!clip.active) {
        CanvasQuad q = style;
        for (int i = 0; i < 4; ++i)
            q.corners[i] = v[i].position, q.uv[i] = v[i].uv;
        out->push_back(q);
        return;
    }
    EmitPolygon(v, 4, clip, style, out);
}

void EmitFilled(const Matrix4x4& toScreen, Rect rect, Vector2 uv0, Vector2 uv1,
                const FillSpec& fill, const CanvasClip& clip, const CanvasQuad& style,
                std::vector<CanvasQuad>* out) {
    if (!out) return;
    // std::clamp lets NaN through, so amounts that are not finite become 0 first and draw nothing.
    const float amount = std::isfinite(fill.amount) ? std::clamp(fill.amount, 0.0f, 1.0f) : 0;
    if (amount <= 0) return;
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    if (fill.method == 0 || fill.method == 1) {
        const bool horizontal = fill.method == 0;
        float t0 = 0, t1 = amount;  // the shown span as fractions of the rectangle
        // With amount 0.25 the span is 0 to 0.25, or 0.75 to 1 when filling from the far side.
        if (fill.origin == 1) t0 = 1 - amount, t1 = 1;
        const Vector2 a = horizontal ? Vector2(t0, 0) : Vector2(0, t0);
        const Vector2 b = horizontal ? Vector2(t1, 1) : Vector2(1, t1);
        EmitRect(toScreen, x0 + rect.width * a.x, y0 + rect.height * a.y, x0 + rect.width * b.x,
                 y0 + rect.height * b.y, Mix(uv0, uv1, a.x, a.y), Mix(uv0, uv1, b.x, b.y), clip,
                 style, out);
        return;
    }
    if (amount >= 1) {
        EmitRect(toScreen, x0, y0, x1, y1, uv0, uv1, clip, style, out);
        return;
    }
    // A sweep around the centre: fan triangles from the centre to the rectangle's edge, split
    // at its corners so every piece is a straight stretch of edge.
    const float startAngles[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    const float start = startAngles[std::clamp(fill.origin, 0, 3)];
    const float direction = fill.clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2 * kPi;
    const float hw = rect.width / 2, hh = rect.height / 2;
    if (!(hw > 0) || !(hh > 0)) return;
    const float cx = x0 + hw, cy = y0 + hh;
    // The ray leaves the box through whichever side it reaches first; 1e30 keeps a side parallel
    // to the ray from being picked.
    auto edgePoint = [&](float angle) {
        const float c = std::cos(angle), s = std::sin(angle);
        const float t = std::min(std::abs(c) > 1e-6f ? hw / std::abs(c) : 1e30f,
                                 std::abs(s) > 1e-6f ? hh / std::abs(s) : 1e30f);
        return Vector2(cx + c * t, cy + s * t);
    };
    // Angles along the sweep where it meets a corner, relative to its start.
    std::vector<float> stops{0};
    const float cornerAngle = std::atan2(hh, hw);
    for (float corner : {cornerAngle, kPi - cornerAngle, kPi + cornerAngle, 2 * kPi - cornerAngle})
        for (float base : {0.0f, 2 * kPi, -2 * kPi}) {
            // Adding or taking a full turn brings a corner into the sweep's range. On a square
            // with origin 2, clockwise and amount 0.25, start and sweep are both pi/2; the corner
            // at pi/4 lies pi/4 along, so the stops are 0, pi/4 and pi/2 and two triangles come
            // out.
            const float along = (corner + base - start) * direction;
            if (along > 0 && along < sweep) stops.push_back(along);
        }
    std::sort(stops.begin(), stops.end());
    stops.push_back(sweep);
    auto vertex = [&](Vector2 p) {
        const Vector2 t((p.x - x0) / rect.width, (p.y - y0) / rect.height);
        const Vector3 s = toScreen.MultiplyPoint3x4(Vector3(p.x, p.y, 0));
        return CanvasVertex{Vector2(s.x, s.y), Mix(uv0, uv1, t.x, t.y)};
    };
    const CanvasVertex centre = vertex(Vector2(cx, cy));
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        if (stops[i + 1] - stops[i] < 1e-6f) continue;
        CanvasVertex tri[3] = {centre, vertex(edgePoint(start + direction * stops[i])),
                               vertex(edgePoint(start + direction * stops[i + 1]))};
        // A clockwise sweep meets the two rim points in the opposite order; swapping them lists
        // the triangle the same way round for both directions.
        if (direction < 0) std::swap(tri[1], tri[2]);
        EmitPolygon(tri, 3, clip, style, out);
    }
}

}  // namespace Engine
