/*
 * Keeps each root canvas at screen size and lists canvases in drawing order. A canvas finds its
 * root by climbing through the enabled canvases above it, and layout state is kept on that root,
 * so nested canvases pass their updates up to it. LateUpdate calls UpdateLayout, which fits the
 * root to the screen, runs the layout components if an input changed and then refreshes the
 * rectangles. The draw lists are built by walking the active objects of the loaded scenes and
 * sorting by sortingOrder.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/ScreenState.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"

namespace Engine {

namespace {

// The search starts at the parent, so it never returns the canvas itself, and disabled canvases
// are passed over as if they were not there.
Canvas* EnabledCanvasAbove(const Canvas* canvas) {
    for (Transform* t = canvas->transform()->parent(); t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

// Visits a parent before its children, so the list comes out in hierarchy order, which the later
// stable sort relies on for ties. An inactive object hides its whole subtree.
void CollectRootCanvases(Transform* t, std::vector<Canvas*>* out) {
    if (!t->gameObject()->activeInHierarchy()) return;
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
        if (c->enabled()) {
            // Everything below belongs to this one.
            out->push_back(c);
            return;
        }
    for (Transform* child : t->children())
        CollectRootCanvases(child, out);
}

// Unlike CollectRootCanvases, this goes on below a canvas to find nested ones that override
// sorting. With root A holding B (overriding) and C (not), the list is A, B. `insideCanvas` is
// passed by value, so a canvas found in one branch does not affect its siblings.
void CollectDrawnCanvases(Transform* t, bool insideCanvas, std::vector<Canvas*>* out) {
    if (!t->gameObject()->activeInHierarchy()) return;
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
        if (c->enabled()) {
            if (!insideCanvas || c->overrideSorting) out->push_back(c);
            insideCanvas = true;
            break;
        }
    for (Transform* child : t->children())
        CollectDrawnCanvases(child, insideCanvas, out);
}

}  // namespace

// Null when the object has a plain Transform; Awake logs that case and UpdateLayout returns false
// for it.
RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

bool Canvas::isRootCanvas() const {
    return EnabledCanvasAbove(this) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    while (Canvas* up = EnabledCanvasAbove(root))
        root = up;
    return root;
}

// The scaler is looked up on the root's object, so one on a nested canvas has no effect here.
// Without a screen the scaler is asked for a 0 by 0 screen at 96 dpi.
float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    const CanvasScaler* scaler = root->gameObject()->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    const ScreenState* screen =
        Runtime::HasCurrent() ? Runtime::Current().Service<ScreenState>() : nullptr;
    return screen ? scaler->ScaleFor(screen->width, screen->height, screen->dpi)
                  : scaler->ScaleFor(0, 0, 96);
}

void Canvas::Awake() {
    if (!rectTransform())
        Debug::LogError(
            "Canvas on " + gameObject()->name() +
            " needs a RectTransform (a \"rect\" in its scene node); it lays out nothing");
}

void Canvas::OnEnable() {
    // What this canvas shows has to be built once, by the root that keeps its layout.
    rootCanvas()->forceRebuild_ = true;
    if (Runtime::HasCurrent()) CanvasRenderer::Install(Runtime::Current());
    if (Runtime::HasCurrent()) UI::EventSystem::Install(Runtime::Current());
}

void Canvas::LateUpdate() {
    UpdateLayout();
}

bool Canvas::UpdateLayout() {
    // Layout is kept per root canvas: one walk covers the canvases nested in it.
    if (Canvas* root = rootCanvas(); root != this) return root->UpdateLayout();
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    {
        const ScreenState* screen =
            Runtime::HasCurrent() ? Runtime::Current().Service<ScreenState>() : nullptr;
        const float width = screen ? static_cast<float>(screen->width) : 0;
        const float height = screen ? static_cast<float>(screen->height) : 0;
        const float scale = scaleFactor();
        // Setters that change nothing leave the layout alone.
        rt->SetAnchorMin(Vector2::zero());
        rt->SetAnchorMax(Vector2::zero());
        rt->SetPivot(Vector2::zero());
        rt->SetAnchoredPosition(Vector2::zero());
        // The size is in canvas units and the local scale turns it back into pixels: a 1280x800
        // screen at scale 2 gives 640x400 units, scaled by 2.
        rt->SetSizeDelta(Vector2(width / scale, height / scale));
        if (rt->localScale() != Vector3(scale, scale, 1))
            rt->SetLocalScale(Vector3(scale, scale, 1));
    }
    // Any rectangle below that changed may move what the layout components place.
    const bool runLayout =
        forceRebuild_ || layoutDirty_ || rt->changedSinceRefresh() || layout_.InputsChanged();
    // The layout components run before RefreshLayout because they may move rectangles that the
    // refresh has to pick up.
    if (runLayout) layout_.Rebuild(rt);
    layoutDirty_ = false;
    // RefreshLayout stands first in the expression so that short-circuiting cannot skip it when a
    // rebuild was forced or the layout ran.
    const bool changed = rt->RefreshLayout() || forceRebuild_ || runLayout;
    forceRebuild_ = false;
    if (changed) ++layoutRebuilds_;
    return changed;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> canvases;
    if (!Runtime::HasCurrent()) return canvases;
    for (auto& scene : Runtime::Current().scenes())
        for (GameObject* root : scene->GetRootGameObjects())
            CollectRootCanvases(root->transform(), &canvases);
    // A stable sort keeps hierarchy order among equals: orders 0, 5, 0 become the first, the
    // third, then the second canvas.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

std::vector<Canvas*> Canvas::CanvasesInDrawOrder() {
    std::vector<Canvas*> canvases;
    if (!Runtime::HasCurrent()) return canvases;
    for (auto& scene : Runtime::Current().scenes())
        for (GameObject* root : scene->GetRootGameObjects())
            CollectDrawnCanvases(root->transform(), false, &canvases);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

// Looks at this component's own state only; whether its object is active is tested by the walk in
// CanvasesInDrawOrder.
bool Canvas::drawsApart() const {
    return enabled() && (overrideSorting || isRootCanvas());
}

}  // namespace Engine
