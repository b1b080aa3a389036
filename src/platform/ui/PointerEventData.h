#pragma once
// PointerEventData: what the event system knows about one pointer (a finger or the mouse) and
// hands to every pointer handler (EventHandlers.h). One lives per pointer for as long as the
// pointer is tracked, so a handler sees the same press position from down to up. Positions are
// screen pixels from the bottom left.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace Engine::UI {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData {
public:
    // The mouse's pointer id; touches use their finger id (0 and up).
    static constexpr int kMousePointerId = -1;

    int pointerId = kMousePointerId;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 delta;
    // Where the current (or last) press began.
    Vector2 pressPosition;
    // The wheel's movement this frame, in notches (positive: away from the user).
    Vector2 scrollDelta;
    // Presses on the same object within a short time count up (2 for a double click).
    int clickCount = 0;
    float clickTime = 0;  // unscaled time of the latest press
    // A drag began during this press.
    bool dragging = false;
    // Whether a release now would be a click (no drag has begun since the press).
    bool eligibleForClick = false;
    // A drag begins only once the pointer has moved past the drag threshold from the press
    // position; a handler clears this in OnInitializePotentialDrag to drag at once (a slider).
    bool useDragThreshold = true;

    // The object under the pointer (the top graphic's), null over nothing.
    Ref<GameObject> pointerCurrentRaycast;
    // The object the pointer is inside for enter/exit (the top graphic's).
    Ref<GameObject> pointerEnter;
    // The graphic's object the press went down on, and the object that took the down (or, with
    // no down handler, the click handler above it); null once a drag of another object takes over.
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerPress;
    // The object whose drag handler gets this press's drag, null if none.
    Ref<GameObject> pointerDrag;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace Engine::UI
