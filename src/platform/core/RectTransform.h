#pragma once
// RectTransform: a Transform that also places a rectangle relative to its parent's rectangle,
// for user-interface objects. Rectangles have their origin at the bottom left, in pixels.
//
// The anchors are fractions of the parent's rectangle (anchorMin == anchorMax: a point; apart:
// the rectangle stretches with the parent). The pivot is a fraction of this rectangle; it sits
// at `anchoredPosition` from the anchors' reference point (the anchors blended by the pivot).
// `sizeDelta` is the size minus the anchors' span, so offsetMin/offsetMax are the distances of
// the corners from the anchors. Rotation and scale of the Transform turn and scale the
// rectangle about its pivot; localPosition.z is its depth, and localPosition.x/.y are not used
// (the anchors place the rectangle). A rectangle with no RectTransform above it lays out in the
// screen (ScreenState), so its world space is screen pixels; a Canvas is such a root.
//
// Reparent interface objects with SetParent(parent, false): keeping the world pose would undo
// the canvas's scale in the child's localScale.
//
// Layout is cached: each rectangle keeps its rect and screen matrix until one of its own
// properties, its parent's layout or (for a root) the screen size changes. RefreshLayout() lets
// a canvas learn whether anything below it changed since it last looked, without recomputing
// what did not.
#include <array>

#include "platform/core/Transform.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    // The lower-left corner's offset from the lower-left anchor; the upper-right's from the
    // upper-right anchor. Setting one moves that corner only.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The rectangle in its own space: origin at the pivot, unscaled.
    Rect rect() const;
    // Makes the size along `axis` equal `size` without touching the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` away from it, `size` long along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // From this rectangle's own space (as `rect`) to screen pixels, with every rotation and scale
    // up the hierarchy.
    Matrix4x4 rectToScreenMatrix() const;
    // The corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The corners in its own space, in the same order.
    std::array<Vector3, 4> GetLocalCorners() const;
    // The screen-pixel bounds of the world corners.
    Rect WorldRect() const;
    // The point of this rectangle's plane under a screen point, in its own space; false when the
    // plane is edge-on to the screen.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2* localPoint) const;
    // Whether a screen point falls inside the (possibly rotated) rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Brings the cached layout of this rectangle and everything below it up to date; returns
    // whether anything in it had changed since the last call.
    bool RefreshLayout();
    // Whether this rectangle or one below it changed since the last RefreshLayout().
    bool changedSinceRefresh() const { return changedBelow_; }

protected:
    void OnPoseChanged() override;

private:
    struct Layout {
        Rect rect;
        Matrix4x4 toScreen = Matrix4x4::identity();
    };

    const Layout& CurrentLayout() const;
    const Layout& ValidLayout() const;
    Rect ParentRect() const;
    RectTransform* ParentRectTransform() const;
    // Something of this rectangle's own changed: its layout and its descendants' are stale, and
    // its ancestors learn that something below them changed.
    void Changed();
    void Invalidate() const;
    void RefreshBelow();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};

    mutable Layout layout_;
    mutable bool layoutValid_ = false;
    // For a root: the screen size its layout was computed for.
    mutable int screenWidth_ = -1;
    mutable int screenHeight_ = -1;
    bool changedBelow_ = true;
};

}  // namespace Engine
