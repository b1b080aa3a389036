#pragma once
// RectMask2D: clips every graphic below its object (not its own object's) to its rectangle, as
// a scroll view's viewport needs. Masks inside masks clip to the intersection. The canvas cuts
// the clipped quads on the CPU, so clipped and unclipped elements still batch together; a mask
// on a rotated rectangle clips to the screen-aligned box around it.
#include "platform/core/Behaviour.h"
#include "platform/math/Rect.h"

namespace Engine {

class RectMask2D : public Behaviour {
public:
    // The screen box that an enabled mask on `object` leaves shown below it; false when the
    // object has none (or no rectangle).
    static bool ShownBox(GameObject& object, Rect* box);

    template <class V>
    void Reflect(V&) {}
};

}  // namespace Engine
