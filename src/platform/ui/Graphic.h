#pragma once
// Graphic: the base of every user-interface element the canvas draws (Image, RawImage, Text).
// It carries what drawing and pointer events share: the tint `color`, and `raycastTarget`, whether
// the element catches the pointer (a label over a button usually does not, so the tap reaches
// the button beneath). An element catches the pointer inside its RectTransform's rectangle.
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace Engine {

class Graphic : public Behaviour {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Derived elements call this first from their own Reflect.
    template <class V>
    void Reflect(V& v) {
        v.Field("color", color);
        v.Field("raycastTarget", raycastTarget);
    }

protected:
    Graphic() = default;
};

}  // namespace Engine
