/*
 * Turns anchors, pivot, offsets and pose into a cached rectangle and a matrix to screen pixels.
 * Setters mark the cache stale downwards and leave a change mark upwards; readers go through
 * CurrentLayout, which checks the screen size at the root before ValidLayout recomputes what is
 * stale, parents first. RefreshLayout does the same for a whole subtree and clears the change
 * marks.
 */
#include "platform/core/RectTransform.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/ScreenState.h"

namespace Engine {

namespace {

// Null without a runtime or a screen service; callers then lay out in a 0 by 0 screen.
const ScreenState* CurrentScreen() {
    return Runtime::HasCurrent() ? Runtime::Current().Service<ScreenState>() : nullptr;
}

float& Along(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Along(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

void RectTransform::SetAnchorMin(Vector2 v) {
    // Setting an equal value returns early, so it costs neither a redraw nor a new layout.
    if (v == anchorMin_) return;
    anchorMin_ = v;
    Runtime::RequestRedrawOfCurrent();
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    Runtime::RequestRedrawOfCurrent();
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    Runtime::RequestRedrawOfCurrent();
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Runtime::RequestRedrawOfCurrent();
    Changed();
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    Runtime::RequestRedrawOfCurrent();
    Changed();
}

Vector2 RectTransform::offsetMin() const {
    // With sizeDelta.x 100, pivot.x 0.5 and anchoredPosition.x 10, offsetMin.x is -40 and
    // offsetMax.x is 60.
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moving the lower corner by d grows the size by -d and moves the pivot by its share of d.
    const Vector2 d = v - offsetMin();
    // The difference d must be taken before either setter runs, since both change offsetMin. With
    // size 100, pivot 0.5 and position 0, moving the lower offset from -50 to -30 gives size 80
    // and position 10, so the upper offset stays 50.
    SetSizeDelta(sizeDelta_ - d);
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(d, Vector2::one() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 d = v - offsetMax();
    SetSizeDelta(sizeDelta_ + d);
    // The lower corner stays put because the position moves by the pivot's share of the growth.
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(d, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const Rect parent = ParentRect();
    // The anchors' span already supplies part of the size. In a parent 800 wide with anchors 0.25
    // and 0.75 the span is 400, so a size of 500 needs a delta of 100.
    const float span = Along(parent.size(), a) * (Along(anchorMax_, a) - Along(anchorMin_, a));
    Vector2 delta = sizeDelta_;
    Along(delta, a) = size - span;
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool farEdge = edge == Edge::Top || edge == Edge::Right;
    Vector2 anchorMin = anchorMin_, anchorMax = anchorMax_, delta = sizeDelta_,
            position = anchoredPosition_;
    // Anchors that coincide have no span, so the delta below is the whole size.
    Along(anchorMin, a) = Along(anchorMax, a) = farEdge ? 1.0f : 0.0f;
    Along(delta, a) = size;
    const float p = Along(pivot_, a);
    // The position is that of the pivot. For size 100, inset 10 and pivot 0.5 it is 60 from the
    // left edge, or -60 from the right.
    Along(position, a) = farEdge ? -inset - size * (1 - p) : inset + size * p;
    SetAnchorMin(anchorMin);
    SetAnchorMax(anchorMax);
    SetSizeDelta(delta);
    SetAnchoredPosition(position);
}

Rect RectTransform::rect() const {
    return CurrentLayout().rect;
}

Matrix4x4 RectTransform::rectToScreenMatrix() const {
    return CurrentLayout().toScreen;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMax(), 0), Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Layout& layout = CurrentLayout();
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners)
        c = layout.toScreen.MultiplyPoint3x4(c);
    return corners;
}

Rect RectTransform::WorldRect() const {
    const std::array<Vector3, 4> c = GetWorldCorners();
    // All four corners are compared because rotation or negative scale can make any of them the
    // extreme.
    float xmin = c[0].x, xmax = c[0].x, ymin = c[0].y, ymax = c[0].y;
    for (const Vector3& p : c) {
        xmin = std::fmin(xmin, p.x);
        xmax = std::fmax(xmax, p.x);
        ymin = std::fmin(ymin, p.y);
        ymax = std::fmax(ymax, p.y);
    }
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2* localPoint) const {
    // An overlay is viewed straight along z: solve origin + u·ex + v·ey = point in x and y.
    const Matrix4x4& m = CurrentLayout().toScreen;
    const Vector3 origin = m.MultiplyPoint3x4(Vector3(0, 0, 0));
    const Vector3 ex = m.MultiplyVector(Vector3(1, 0, 0));
    const Vector3 ey = m.MultiplyVector(Vector3(0, 1, 0));
    const float det = ex.x * ey.y - ex.y * ey.x;
    // Relative to the axes' lengths, so that a tiny scale is not mistaken for edge-on.
    if (std::fabs(det) <= 1e-5f * ex.magnitude() * ey.magnitude()) return false;
    // Cramer's rule. With scale 2, origin (100, 50) and point (120, 90), det is 4 and the local
    // point is (10, 20).
    const float dx = screenPoint.x - origin.x, dy = screenPoint.y - origin.y;
    *localPoint = Vector2((dx * ey.y - dy * ey.x) / det, (ex.x * dy - ex.y * dx) / det);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    // The local point is set only on success, so the order of the two tests matters.
    return ScreenPointToLocalPoint(screenPoint, &local) && rect().Contains(local);
}

bool RectTransform::RefreshLayout() {
    // This comes before the mark is read, since a changed screen size sets it; RefreshBelow then
    // clears it.
    CurrentLayout();
    const bool changed = changedBelow_;
    RefreshBelow();
    return changed;
}

void RectTransform::RefreshBelow() {
    // Unmarked and valid means everything below is valid and unmarked too.
    const bool wasValid = layoutValid_;
    // This call makes the layout valid, so its earlier state had to be saved: a stale layout means
    // stale children even when no mark is set.
    ValidLayout();
    const bool marked = changedBelow_;
    changedBelow_ = false;
    if (wasValid && !marked) return;
    for (Transform* child : children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->RefreshBelow();
}

void RectTransform::OnPoseChanged() {
    // The screen matrix includes local depth, rotation and scale, so a new pose makes it stale.
    Changed();
}

void RectTransform::Changed() {
    Invalidate();
    changedBelow_ = true;
    // The climb stops at a marked ancestor because marking it also marked those above.
    for (RectTransform* rt = ParentRectTransform(); rt && !rt->changedBelow_;
         rt = rt->ParentRectTransform())
        rt->changedBelow_ = true;
}

void RectTransform::Invalidate() const {
    // An invalid layout has only invalid layouts below it, so the walk stops there.
    if (!layoutValid_) return;
    layoutValid_ = false;
    for (Transform* child : children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Invalidate();
}

RectTransform* RectTransform::ParentRectTransform() const {
    // A plain Transform as parent also gives null, which makes this rectangle a root laid out in
    // the screen.
    return dynamic_cast<RectTransform*>(parent());
}

const RectTransform::Layout& RectTransform::CurrentLayout() const {
    // The screen size reaches every rectangle through its root.
    const RectTransform* root = this;
    while (RectTransform* up = root->ParentRectTransform())
        root = up;
    const ScreenState* screen = CurrentScreen();
    const int w = screen ? screen->width : 0, h = screen ? screen->height : 0;
    // Only a valid root needs the comparison, since a stale one reads the size afresh. Changed is
    // used so that RefreshLayout also reports the resize.
    if (root->layoutValid_ && (root->screenWidth_ != w || root->screenHeight_ != h))
        const_cast<RectTransform*>(root)->Changed();
    return ValidLayout();
}

const RectTransform::Layout& RectTransform::ValidLayout() const {
    if (layoutValid_) return layout_;
    RectTransform* parentRt = ParentRectTransform();
    Rect parentRect;
    Matrix4x4 parentToScreen = Matrix4x4::identity();
    if (parentRt) {
        // Validating the parent first keeps the rule Invalidate relies on: no valid layout lies
        // below a stale one.
        const Layout& p = parentRt->ValidLayout();
        parentRect = p.rect;
        parentToScreen = p.toScreen;
    } else {
        const ScreenState* screen = CurrentScreen();
        // Kept for CurrentLayout to compare with later screen sizes.
        screenWidth_ = screen ? screen->width : 0;
        screenHeight_ = screen ? screen->height : 0;
        parentRect =
            Rect(0, 0, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_));
    }
    const Vector2 span = Vector2::Scale(parentRect.size(), anchorMax_ - anchorMin_);
    const Vector2 size = span + sizeDelta_;
    // The pivot is the origin: size 200 by 100 with pivot (0.5, 0) starts at (-100, 0).
    layout_.rect = Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    // The anchors' reference point is the anchors blended by the pivot.
    const Vector2 reference =
        parentRect.position() +
        Vector2::Scale(parentRect.size(),
                       anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_));
    // For a parent from -400 to 400 with anchors 0.25 and 0.75 and pivot 0.5, the reference is
    // -400 + 800 * 0.5 = 0.
    const Vector2 at = reference + anchoredPosition_;
    // Translating to the pivot's place makes rotation and scale act about the pivot, before the
    // parent's matrix applies.
    layout_.toScreen = parentToScreen * Matrix4x4::TRS(Vector3(at.x, at.y, localPosition().z),
                                                       localRotation(), localScale());
    layoutValid_ = true;
    return layout_;
}

Rect RectTransform::ParentRect() const {
    // Going through rect() brings the parent's layout up to date first.
    if (RectTransform* p = ParentRectTransform()) return p->rect();
    const ScreenState* screen = CurrentScreen();
    return screen
               ? Rect(0, 0, static_cast<float>(screen->width), static_cast<float>(screen->height))
               : Rect(0, 0, 0, 0);
}

}  // namespace Engine
