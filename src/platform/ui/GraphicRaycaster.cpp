/*
 * Finds what lies under a screen point by walking each root canvas's transform tree in drawing
 * order and then reversing the hits, so the last drawn comes first. Each canvas updates its layout
 * before its walk, because the tests read rectangles that layout may move. The single-object query
 * takes the front of the full list.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"

namespace Engine::UI {

namespace {

// Graphics under the point in drawing order (hierarchy order), groups checked on the way down.
void Collect(Transform* t, Vector2 point, Canvas* canvas, std::vector<RaycastResult>* out) {
    GameObject* object = t->gameObject();
    // Leaves the whole subtree, whereas a disabled graphic below is skipped alone and its children
    // are still visited.
    if (!object->activeInHierarchy()) return;
    for (Graphic* g : object->GetComponents<Graphic>()) {
        if (!g->enabled() || !g->raycastTarget) continue;
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!rt || !rt->ContainsScreenPoint(point)) continue;
        if (!CanvasGroup::EffectOn(object).blocksRaycasts) continue;
        RaycastResult r;
        r.graphic = g;
        r.gameObject = object;
        r.canvas = canvas;
        out->push_back(r);
    }
    // What a mask clips away is not there to be pressed.
    if (Rect shown; RectMask2D::ShownBox(*object, &shown) && !shown.Contains(point)) return;
    // Reached only when the mask test passes, so a point outside the shown box skips all
    // descendants, while this object's own graphics were already tested above.
    for (Transform* child : t->children())
        Collect(child, point, canvas, out);
}

}  // namespace

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> out;
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<RaycastResult> hits;
        (*it)->UpdateLayout();
        Collect((*it)->transform(), screenPoint, *it, &hits);
        // Hits are reversed per canvas, not over the whole list: the canvases already run from
        // last drawn to first.
        out.insert(out.end(), hits.rbegin(), hits.rend());
    }
    // Depth is numbered across all canvases: three hits get 0, -1 and -2.
    for (size_t i = 0; i < out.size(); ++i)
        out[i].depth = -static_cast<int>(i);
    return out;
}

GameObject* GraphicRaycaster::TopObject(Vector2 screenPoint) {
    const std::vector<RaycastResult> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

}  // namespace Engine::UI
