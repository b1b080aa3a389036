#include "platform/core/RectTransform.h"

#include "platform/core/Runtime.h"
#include "platform/core/ScreenState.h"

namespace Engine {

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<RectTransform*>(parent())) return p->WorldRect();
    auto* screen = Runtime::HasCurrent() ? Runtime::Current().Service<ScreenState>() : nullptr;
    return screen
               ? Rect(0, 0, static_cast<float>(screen->width), static_cast<float>(screen->height))
               : Rect(0, 0, 0, 0);
}

Rect RectTransform::rect() const {
    const Rect parentRect = ParentRect();
    const float width = parentRect.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float height = parentRect.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return Rect(-pivot.x * width, -pivot.y * height, width, height);
}

Rect RectTransform::WorldRect() const {
    const Rect parentRect = ParentRect();
    const Rect local = rect();
    // The pivot sits at the anchors' reference point plus the anchored position.
    const float anchorX = parentRect.x + parentRect.width * (anchorMin.x + anchorMax.x) * 0.5f;
    const float anchorY = parentRect.y + parentRect.height * (anchorMin.y + anchorMax.y) * 0.5f;
    const float spanX = parentRect.width * (anchorMax.x - anchorMin.x);
    const float spanY = parentRect.height * (anchorMax.y - anchorMin.y);
    const float pivotX = anchorX + anchoredPosition.x + (pivot.x - 0.5f) * spanX;
    const float pivotY = anchorY + anchoredPosition.y + (pivot.y - 0.5f) * spanY;
    return Rect(pivotX + local.x, pivotY + local.y, local.width, local.height);
}

}  // namespace Engine
