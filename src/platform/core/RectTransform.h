#pragma once
// RectTransform: a Transform that also places a rectangle relative to its parent's rectangle,
// for user-interface objects. Rectangles have their origin at the bottom left, in pixels.
#include "platform/core/Transform.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace Engine {

class RectTransform : public Transform {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    // The rectangle in the parent's space, relative to this object's pivot (as `rect` reads).
    Rect rect() const;
    // The rectangle in the space of the root, whose rectangle is the screen.
    Rect WorldRect() const;

private:
    Rect ParentRect() const;
};

}  // namespace Engine
