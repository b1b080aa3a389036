#pragma once
// Easing curves for tweens: each maps the share of a tween's time gone (0..1) to the share of the
// way travelled. OutBack overshoots a little and settles (a button's pop); OutElastic wobbles
// past the end a few times before resting on it. Every curve starts at 0 and ends at 1.
namespace Engine {

enum class Ease { Linear = 0, InQuad = 1, OutQuad = 2, InOutQuad = 3, OutBack = 4, OutElastic = 5 };

// `t` is clamped to [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace Engine
