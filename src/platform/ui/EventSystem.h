#pragma once
// EventSystem: turns the frame's input into pointer events for the user interface. It is a
// service of the runtime, installed by the first canvas that is enabled (as CanvasRenderer is),
// and runs every frame right after input is read, before any Update: scenes need no event-system
// object, and behaviours see this frame's events and IsPointerOverUI() answers in their Update.
//
// Pointers: every touch is one (its finger id), and the mouse is one (kMousePointerId). The left
// mouse button drives touch 0 (InputState::mouseDrivesTouch; real fingers are numbered from 1),
// so touch 0 is the mouse pointer's press, at the touch's position, never a second pointer: one
// physical click delivers one click. Without mouseDrivesTouch the left button presses for the
// mouse pointer itself. Once the mouse has been used it hovers (enter/exit) wherever it is and
// the wheel scrolls what is under it; until then touch 0, like every touch, enters what it
// presses and exits at its release.
//
// One press: down goes to the top graphic under the pointer (GraphicRaycaster), to the first
// handler found walking up from it (EventHandlers.h); the release clicks when it is over the
// object that took the down and no drag began. A drag handler found up the hierarchy from the
// hit gets begin/drag/end once the pointer has moved more than the drag threshold from the press
// position: `dragThreshold` pixels at 96 dpi, scaled by the screen's dpi (10 px at 96 dpi, 20 at
// 192). When another object's drag takes over (a scroll view under a button), the pressed
// object gets its up at once and no click follows.
#include <map>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/PointerEventData.h"

namespace Engine {
class Runtime;
}

namespace Engine::UI {

class EventSystem {
public:
    // The runtime's event system, made (and hooked into its frame) on first use.
    static EventSystem* Install(Runtime& runtime);
    // The runtime's event system, null if none was installed.
    static EventSystem* Of(Runtime& runtime);
    // The current runtime's, null without one.
    static EventSystem* Current();

    // Pixels at 96 dpi the pointer must move from its press position before a drag begins.
    float dragThreshold = 10;
    // Presses on one object closer together than this (unscaled seconds) count up clickCount.
    float multiClickTime = 0.3f;
    // Off: no events are sent and no pointer is over the UI.
    bool enabled = true;

    // The drag threshold in screen pixels (dragThreshold × dpi / 96).
    float DragThresholdPixels() const;

    // Whether any pointer — the mouse, or a finger that is down — is over a graphic that takes
    // the pointer, as of this frame's input. The 3D viewer asks this before it treats a tap as
    // its own.
    bool IsPointerOverUI() const;
    // The same for one pointer (a finger id or kMousePointerId); false for one not tracked.
    bool IsPointerOverUI(int pointerId) const;
    // Whether a screen point lies over such a graphic now.
    static bool IsScreenPointOverUI(Vector2 screenPoint);

    // The tracked pointer's data, null if the pointer is not tracked. A touch stays tracked
    // through the frame it ends in. While the mouse drives touch 0, id 0 reads the mouse's.
    const PointerEventData* pointer(int pointerId) const;

    // Reads the current input and sends this frame's events; the frame calls it.
    void Process();

private:
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
        bool ended = false;                    // lifted this frame; dropped at the next
        Ref<GameObject> lastPress;             // for clickCount
        std::vector<Ref<GameObject>> hovered;  // the objects that got enter, deepest first
    };
    Pointer& Track(int pointerId);
    const Pointer* Find(int pointerId) const;
    // Handlers may destroy objects at once (DestroyImmediate): what outlives a call is a Ref.
    void Press(Pointer& p, const Ref<GameObject>& hit);
    void Move(Pointer& p);
    void Release(Pointer& p, const Ref<GameObject>& hit, bool canceled);
    void Hover(Pointer& p, const Ref<GameObject>& hit);
    void Scroll(Pointer& p, const Ref<GameObject>& hit, Vector2 scroll);
    void ReleaseAll();

    std::map<int, Pointer> pointers_;
    // The last press of each pointer id, kept after a finger lifts so that a quick second tap
    // counts as a double click.
    struct LastClick {
        Ref<GameObject> object;
        float time = 0;
        int count = 0;
    };
    std::map<int, LastClick> lastClicks_;
    // The mouse has been used (moved, pressed or scrolled): it exists and hovers.
    bool mouseSeen_ = false;
    bool mouseOwnsTouch0_ = false;
};

}  // namespace Engine::UI
