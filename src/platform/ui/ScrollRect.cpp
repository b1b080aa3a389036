/*
 * Scrolls a content rectangle under a view in two stages: the drag handlers record where the
 * pointer wants the content, and LateUpdate turns that target, or the remaining velocity when
 * nothing drags, into a new anchored position once a frame. The wheel and the normalized setters
 * write the position at once instead. ComputeBounds gives the allowed range and must succeed
 * first, since its success also shows that `content` can be dereferenced. The content's anchored
 * position is the authority: x_ and y_ reload theirs from it before each step, so what they carry
 * between frames is velocity.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace Engine::UI {

// Both components are checked before either is stored, so one NaN or infinity leaves the whole
// velocity as it was.
void ScrollRect::SetVelocity(Vector2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
    x_.velocity = v.x;
    y_.velocity = v.y;
}

void ScrollRect::StopMovement() {
    SetVelocity(Vector2::zero());
}

// Null when no viewport is set and this object's transform is not a RectTransform; callers test
// for that.
const RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.get();
    return dynamic_cast<const RectTransform*>(transform());
}

ScrollSettings ScrollRect::settings() const {
    return {movementType, elasticity, inertia, decelerationRate};
}

// Each limit is the current position plus the move that brings an edge of the content to the same
// edge of the view. With a view spanning 0..100, content spanning -50..250 and position -50, max
// is -50 + (0 + 50) = 0 and min is -50 + (100 - 250) = -200. On false `bounds` has not been
// written.
bool ScrollRect::ComputeBounds(Bounds* bounds) const {
    const RectTransform* view = viewRect();
    const RectTransform* c = content.get();
    if (!view || !c) return false;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    Vector2 lo{kInf, kInf}, hi{-kInf, -kInf};
    // The content's corners in the view's space, which is the content's parent's.
    for (const Vector3& corner : c->GetWorldCorners()) {
        Vector2 p;
        if (!view->ScreenPointToLocalPoint({corner.x, corner.y}, &p)) return false;
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    const Rect v = view->rect();
    const Vector2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        const float size = hi[a] - lo[a], viewSize = v.size()[a];
        if (size < viewSize) {
            // Smaller content is in bounds only where its pivot puts it in the view.
            const float pad = viewSize - size;
            // Widens the content's span to the view's: sizes 60 and 100 with pivot 0.5 add 20 on
            // each side, so min and max meet at a single resting place.
            lo[a] -= pad * c->pivot()[a];
            hi[a] += pad * (1 - c->pivot()[a]);
        }
        bounds->max[a] = position[a] + (v.min()[a] - lo[a]);
        bounds->min[a] = position[a] + (v.max()[a] - hi[a]);
        bounds->viewSize[a] = viewSize;
    }
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Bounds b;
    if (!ComputeBounds(&b)) return Vector2::zero();
    const Vector2 p = content->anchoredPosition();
    Vector2 n;
    for (int a = 0; a < 2; ++a) {
        const float span = b.max[a] - b.min[a];
        // A zero span leaves no room to scroll, and must not be divided by.
        n[a] = span > 0 ? (b.max[a] - p[a]) / span : 0;
    }
    return n;
}

void ScrollRect::SetNormalizedAxis(int axis, float position) {
    Bounds b;
    if (!std::isfinite(position) || !ComputeBounds(&b)) return;
    Vector2 p = content->anchoredPosition();
    // The inverse of normalizedPosition: with max 0 and min -200, 0.25 gives -50. Values beyond
    // 0..1 are not clamped here, and the velocity is left as it is.
    p[axis] = b.max[axis] - position * (b.max[axis] - b.min[axis]);
    content->SetAnchoredPosition(p);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetNormalizedAxis(0, position);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalizedAxis(1, position);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    StopMovement();
}

void ScrollRect::BeginDragAt(Vector2 screenPoint) {
    const RectTransform* view = viewRect();
    Bounds b;
    if (!view || !ComputeBounds(&b) || !view->ScreenPointToLocalPoint(screenPoint, &pointerStart_))
        return;
    contentStart_ = content->anchoredPosition();
    if (movementType == MovementType::Elastic) {
        // Content caught while stretched past an edge stays where it is under the finger.
        for (int a = 0; a < 2; ++a) {
            // With an edge at 0 and content caught at 20, offset is -20, so the start becomes the
            // edge plus PullFor(20), the unresisted pull that Drag shows as 20 again.
            const float offset = ScrollMotion::OffsetToBounds(contentStart_[a], b.min[a], b.max[a]);
            if (offset != 0)
                contentStart_[a] =
                    contentStart_[a] + offset + ScrollMotion::PullFor(-offset, b.viewSize[a]);
        }
    }
    pointerTarget_ = contentStart_;
    StopMovement();
    dragging_ = true;
}

void ScrollRect::DragAt(Vector2 screenPoint) {
    const RectTransform* view = viewRect();
    Vector2 local;
    if (!dragging_ || !view || !view->ScreenPointToLocalPoint(screenPoint, &local)) return;
    // Measured from the start of the drag rather than summed over events, so no error builds up.
    // LateUpdate does the moving.
    pointerTarget_ = contentStart_ + (local - pointerStart_);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& event) {
    if (event.button == PointerButton::Left) StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    if (event.button == PointerButton::Left && isActiveAndEnabled()) BeginDragAt(event.position);
}

void ScrollRect::OnDrag(PointerEventData& event) {
    if (event.button == PointerButton::Left) DragAt(event.position);
}

void ScrollRect::OnEndDrag(PointerEventData& event) {
    // The velocity is kept, so the next LateUpdate coasts from it.
    if (event.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& event) {
    if (isActiveAndEnabled()) ScrollBy(event.scrollDelta);
}

void ScrollRect::ScrollBy(Vector2 notches) {
    Bounds b;
    if (!ComputeBounds(&b)) return;
    Vector2 delta{-notches.x * scrollSensitivity, -notches.y * scrollSensitivity};
    // With a sensitivity of 20, one notch forward gives -20 on y, moving the content down; when
    // only the horizontal axis is on it gives +20 on x, moving the content right.
    if (horizontal && !vertical)
        delta = {notches.y * scrollSensitivity - notches.x * scrollSensitivity, 0};
    Vector2 p = content->anchoredPosition();
    const ScrollSettings s = settings();
    ScrollMotion* motions[2] = {&x_, &y_};
    const bool on[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!on[a]) continue;
        motions[a]->position = p[a];
        motions[a]->Nudge(s, delta[a], b.min[a], b.max[a]);
        p[a] = motions[a]->position;
    }
    content->SetAnchoredPosition(p);
}

void ScrollRect::LateUpdate() {
    Bounds b;
    if (!ComputeBounds(&b)) return;
    const float dt = Time::unscaledDeltaTime();
    const ScrollSettings s = settings();
    Vector2 p = content->anchoredPosition();
    ScrollMotion* motions[2] = {&x_, &y_};
    const bool on[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        ScrollMotion& m = *motions[a];
        if (!on[a]) {
            // Otherwise an axis switched off during a fling would resume at its old speed once
            // switched on again.
            m.velocity = 0;
            continue;
        }
        m.position = p[a];
        if (dragging_)
            m.Drag(s, pointerTarget_[a], b.min[a], b.max[a], b.viewSize[a], dt);
        else
            m.Coast(s, b.min[a], b.max[a], dt);
        p[a] = m.position;
    }
    content->SetAnchoredPosition(p);
    ReportIfMoved();
}

void ScrollRect::ReportIfMoved() {
    // Compares the normalized place, not the position, so resizing the content or the view can
    // raise the event too.
    const Vector2 n = normalizedPosition();
    if (reported_ && n == lastReported_) return;
    const bool first = !reported_;
    reported_ = true;
    lastReported_ = n;
    // The first frame only learns where the content starts.
    if (!first) onValueChanged.Invoke(n);
}

}  // namespace Engine::UI
