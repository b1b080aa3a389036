#pragma once
// GraphicRaycaster: which user-interface graphics lie under a screen point, top first. One serves
// every canvas, so a scene needs no raycaster object to get clicks: canvases are visited from
// the one drawn last (highest sortingOrder, then later in the hierarchy) down, and within a
// canvas later elements before earlier ones (a child over its parent, a later sibling over an
// earlier one), as they are drawn.
//
// A graphic (Image, RawImage, Text, any Graphic) is hit when it is enabled on an active object,
// has `raycastTarget`, its canvas groups block ray casts (CanvasGroup::EffectOn) and the point
// falls inside its RectTransform's rectangle, rotated and scaled as drawn, and inside the box of
// every enabled RectMask2D above it (what a scroll view's viewport clips away takes no presses).
// Canvas groups that are not interactable still block: a disabled button swallows the tap; it
// just does not react.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/math/Vector2.h"

namespace Engine {
class Canvas;
class Graphic;
}  // namespace Engine

namespace Engine::UI {

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;  // the graphic's object
    Canvas* canvas = nullptr;          // the root canvas it was found under
    // 0 for the top hit, counting down through what lies beneath.
    int depth = 0;
};

class GraphicRaycaster {
public:
    // Every graphic under `screenPoint`, top first. The pointers live for the current call.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The top graphic's object under `screenPoint`, null over nothing.
    static GameObject* TopObject(Vector2 screenPoint);
};

}  // namespace Engine::UI
