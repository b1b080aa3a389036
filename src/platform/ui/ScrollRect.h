#pragma once
// ScrollRect: a view onto content larger than itself, moved by dragging it and by the mouse wheel.
// `content` is a child of `viewport` (the scroll view's own rectangle when none is set); the
// scene puts a mask on the viewport if the content must be clipped there. Only the axes that are
// switched on move. The content is in bounds while it covers the view (or, when smaller, sits in
// the view as its pivot places it); `movementType` says what happens beyond: Unrestricted goes
// anywhere, Elastic resists a pull past an edge and springs back in about `elasticity` seconds,
// Clamped stops at the edge. Released with `inertia`, the content keeps its speed, losing
// `decelerationRate` of it per second, so a fling travels on and comes to rest within the bounds
// (with Elastic, after springing back). One notch of the wheel moves it `scrollSensitivity`
// pixels, forward showing what is above (or, scrolling only sideways, to the left).
//
// Motion is integrated once a frame, after Update, from the frame's unscaled duration (the
// interface moves while the game is paused), so the same frames give the same motion.
// `normalizedPosition` is 0 with the content's left and bottom edges at the view's and 1 with the
// right and top ones (beyond 0..1 while stretched past an edge); `onValueChanged` carries it in
// each frame the content moved.
//
// The pointer: a press stops moving content (a finger catches a fling); once the pointer passes
// the drag threshold the content follows it, left button or finger only. The wheel goes to the
// scroll view under the mouse.
//
// Scene fields: "content", "viewport" ("@Path"), "horizontal", "vertical", "movementType" (0
// Unrestricted, 1 Elastic, 2 Clamped), "elasticity", "inertia", "decelerationRate",
// "scrollSensitivity" and "onValueChanged", a list of calls (SceneEvent.h) to methods that take
// no value or a fixed one.
#include "platform/core/Behaviour.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ScrollMotion.h"

namespace Engine::UI {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    using MovementType = ScrollMovementType;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    SceneEvent<Vector2> onValueChanged;

    // The content's speed in its parent's units per second.
    Vector2 velocity() const { return {x_.velocity, y_.velocity}; }
    void SetVelocity(Vector2 v);
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position);
    bool dragging() const { return dragging_; }
    // Stops the content where it is.
    void StopMovement();

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

    template <class V>
    void Reflect(V& v) {
        v.Field("content", content);
        v.Field("viewport", viewport);
        v.Field("horizontal", horizontal);
        v.Field("vertical", vertical);
        v.Field("movementType", movementType);
        v.Field("elasticity", elasticity);
        v.Field("inertia", inertia);
        v.Field("decelerationRate", decelerationRate);
        v.Field("scrollSensitivity", scrollSensitivity);
        v.Field("onValueChanged", onValueChanged);
    }

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    // The pointer's side of a drag, in screen pixels.
    void BeginDragAt(Vector2 screenPoint);
    void DragAt(Vector2 screenPoint);
    void ScrollBy(Vector2 notches);

    // Where the content's anchored position may lie, per axis.
    struct Bounds {
        Vector2 min, max;
        Vector2 viewSize;
    };
    bool ComputeBounds(Bounds* bounds) const;
    const RectTransform* viewRect() const;
    ScrollSettings settings() const;
    void SetNormalizedAxis(int axis, float position);
    void ReportIfMoved();

    ScrollMotion x_, y_;
    bool dragging_ = false;
    Vector2 pointerStart_;   // in the view's space
    Vector2 contentStart_;   // the content's anchored position when the drag began
    Vector2 pointerTarget_;  // where the drag would put the content
    bool reported_ = false;
    Vector2 lastReported_;
};

}  // namespace Engine::UI
