#pragma once
// Tween: a value moved from where it is now to a target over a time, along an easing curve —
// a button's press-scale, a screen sliding in, a panel fading. A tween runs as a routine of its
// `owner` (usually the component that asks, or the target itself), advanced once a frame after
// Update by the scaled clock, or by the unscaled one so it plays while the game is paused
// (timeScale 0). It starts at once from the target's current value and lands exactly on `to`.
//
//     Tween::Scale(*this, *transform(), Vector3::one() * 0.9f, 0.08f, {Ease::OutQuad});
//     fadeIn_ = Tween::Fade(*group, *group, 1, 0.25f, {.unscaledTime = true,
//                                                     .onComplete = [this] { Ready(); }});
//
// `onComplete` runs once, in the frame the tween lands. Cancel() leaves the value where it is
// and never calls it. A tween whose target is destroyed ends quietly, without the callback; so
// does one whose owner is destroyed or deactivated (its routines stop). Two tweens on one value
// both write it, the later-started last: cancel the earlier one first.
#include <functional>
#include <memory>

#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Easing.h"

namespace Engine {

class Behaviour;
class CanvasGroup;
class Graphic;
class RectTransform;
class Transform;

struct TweenOptions {
    Ease ease = Ease::OutQuad;
    bool unscaledTime = false;
    std::function<void()> onComplete;
};

class Tween {
public:
    // A handle to no tween: not playing, Cancel does nothing.
    Tween() = default;

    static Tween Scale(Behaviour& owner, Transform& target, Vector3 to, float duration,
                       TweenOptions options = {});
    static Tween LocalPosition(Behaviour& owner, Transform& target, Vector3 to, float duration,
                               TweenOptions options = {});
    static Tween AnchoredPosition(Behaviour& owner, RectTransform& target, Vector2 to,
                                  float duration, TweenOptions options = {});
    // The alpha of a graphic's colour, or of a canvas group.
    static Tween Fade(Behaviour& owner, Graphic& target, float alpha, float duration,
                      TweenOptions options = {});
    static Tween Fade(Behaviour& owner, CanvasGroup& target, float alpha, float duration,
                      TweenOptions options = {});

    // Any value: `apply` is called at once and then every frame with the eased share of the way
    // (0 at the start, beyond 0..1 for overshooting curves, exactly 1 at the end) and returns
    // false when its target is gone, which ends the tween.
    static Tween Run(Behaviour& owner, float duration, TweenOptions options,
                     std::function<bool(float eased)> apply);

    // Stops the tween where it is; its callback is not called.
    void Cancel();
    // Started and not yet landed, cancelled or ended.
    bool playing() const;

private:
    struct State;
    static Routine Play(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

}  // namespace Engine
