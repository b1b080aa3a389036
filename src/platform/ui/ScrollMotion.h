#pragma once
// ScrollMotion: how a scroll view's content moves along one axis, as a value that a frame steps.
// `position` is the content's anchored position on the axis; the content is in bounds while it
// lies in [minPosition, maxPosition] (equal when the content is no larger than the view). The
// motion depends only on the frame durations it is given, so the same frames give the same path.
//
// While dragged, the content follows the pointer; past an edge an Elastic view gives ground less
// and less (never more than the view's size), a Clamped one not at all. Released, it keeps its
// velocity with inertia, losing speed by `decelerationRate` per second (0.135: to 13.5 % after one
// second); an Elastic view out of bounds springs back, taking about `elasticity` seconds; a
// Clamped one stops at the edge. It comes to rest (velocity 0) once slower than a pixel a second,
// and an Elastic spring settles exactly on the edge.
namespace Engine::UI {

enum class ScrollMovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

struct ScrollSettings {
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
};

struct ScrollMotion {
    float position = 0;
    float velocity = 0;

    // How far the content must move to be in bounds (0 inside them, or when Unrestricted).
    static float OffsetToBounds(float position, float minPosition, float maxPosition);
    // The ground an Elastic view gives to a pull of `overStretch` pixels past an edge.
    static float RubberBand(float overStretch, float viewSize);
    // The pull that gives `given` pixels (so a drag can take hold of stretched content).
    static float PullFor(float given, float viewSize);

    // A frame of dragging: the pointer would put the content at `pointerPosition`.
    void Drag(const ScrollSettings& settings, float pointerPosition, float minPosition,
              float maxPosition, float viewSize, float dt);
    // A frame without a drag.
    void Coast(const ScrollSettings& settings, float minPosition, float maxPosition, float dt);
    // Moves by `delta` at once (the mouse wheel); a Clamped view stays in bounds.
    void Nudge(const ScrollSettings& settings, float delta, float minPosition, float maxPosition);
    // Within bounds (or Unrestricted) and not moving.
    bool AtRest(const ScrollSettings& settings, float minPosition, float maxPosition) const;
};

}  // namespace Engine::UI
