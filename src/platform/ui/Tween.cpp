/*
 * Runs each tween as a coroutine on its owner. The typed starters capture the current value and a
 * Ref to the target in an apply function; Run puts it in a shared State and starts Play, which
 * calls it once per frame with the eased share. The Tween handle and the routine share that State,
 * so a discarded handle does not stop the tween, and Cancel and playing work through the same
 * record.
 */
#include "platform/ui/Tween.h"

#include "platform/core/Behaviour.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Engine {

struct Tween::State {
    Ref<Behaviour> owner;
    CoroutineId routine = 0;
    float duration = 0;
    TweenOptions options;
    std::function<bool(float)> apply;
    // Set on landing, on a lost target, on Cancel, or when the routine could not start. It stays
    // false if the owner's routines are stopped from outside, which is why playing also asks the
    // scheduler.
    bool ended = false;
};

namespace {

template <class T>
T Lerp(const T& from, const T& to, float eased) {
    // At the end the target itself is returned, since from + (to - from) can miss it by a rounding
    // error. Halfway from 1 to 0.9 gives 0.95.
    return eased == 1 ? to : from + (to - from) * eased;
}

float Lerp(float from, float to, float eased) {
    return eased == 1 ? to : from + (to - from) * eased;
}

}  // namespace

Routine Tween::Play(std::shared_ptr<State> state) {
    float elapsed = 0;
    while (true) {
        // With a duration of 0.25, 0.1 elapsed gives 0.4 and 0.3 is capped at 1. A zero or
        // negative duration gives 1 at once, so the value lands on the first pass without waiting
        // for a frame.
        const float t = state->duration > 0 ? std::min(1.0f, elapsed / state->duration) : 1;
        const float eased = t >= 1 ? 1 : Evaluate(state->options.ease, t);
        if (!state->apply(eased)) {
            state->ended = true;
            co_return;
        }
        if (t >= 1) break;
        co_await NextFrame{};
        elapsed += state->options.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    }
    // Marked before the callback, so that inside it playing is false and Cancel does nothing.
    state->ended = true;
    // Moved out first: the callback may start another tween or destroy the owner.
    if (std::function<void()> done = std::move(state->options.onComplete)) done();
}

Tween Tween::Run(Behaviour& owner, float duration, TweenOptions options,
                 std::function<bool(float eased)> apply) {
    Tween tween;
    tween.state_ = std::make_shared<State>();
    State& s = *tween.state_;
    s.owner = &owner;
    s.duration = duration;
    s.options = std::move(options);
    s.apply = std::move(apply);
    s.routine = owner.StartCoroutine(Play(tween.state_));
    if (s.routine == 0) s.ended = true;  // the owner could not run it
    return tween;
}

void Tween::Cancel() {
    if (!state_ || state_->ended) return;
    state_->ended = true;
    // The owner may already be gone, and then there is no routine left to stop.
    if (Behaviour* owner = state_->owner.get()) owner->StopCoroutine(state_->routine);
}

bool Tween::playing() const {
    if (!state_ || state_->ended) return false;
    return Runtime::HasCurrent() && Runtime::Current().coroutines().IsRunning(state_->routine);
}

Tween Tween::Scale(Behaviour& owner, Transform& target, Vector3 to, float duration,
                   TweenOptions options) {
    // Read once at the call, so later changes to the scale by others do not shift the start of the
    // path.
    const Vector3 from = target.localScale();
    return Run(owner, duration, std::move(options),
               [ref = Ref<Transform>(&target), from, to](float e) {
                   // The Ref turns null when the target is destroyed; returning false makes Play
                   // end without onComplete.
                   if (!ref) return false;
                   ref->SetLocalScale(Lerp(from, to, e));
                   return true;
               });
}

Tween Tween::LocalPosition(Behaviour& owner, Transform& target, Vector3 to, float duration,
                           TweenOptions options) {
    const Vector3 from = target.localPosition();
    return Run(owner, duration, std::move(options),
               [ref = Ref<Transform>(&target), from, to](float e) {
                   if (!ref) return false;
                   ref->SetLocalPosition(Lerp(from, to, e));
                   return true;
               });
}

Tween Tween::AnchoredPosition(Behaviour& owner, RectTransform& target, Vector2 to, float duration,
                              TweenOptions options) {
    const Vector2 from = target.anchoredPosition();
    return Run(owner, duration, std::move(options),
               [ref = Ref<RectTransform>(&target), from, to](float e) {
                   if (!ref) return false;
                   ref->SetAnchoredPosition(Lerp(from, to, e));
                   return true;
               });
}

Tween Tween::Fade(Behaviour& owner, Graphic& target, float alpha, float duration,
                  TweenOptions options) {
    const float from = target.color.a;
    return Run(owner, duration, std::move(options),
               [ref = Ref<Graphic>(&target), from, alpha](float e) {
                   if (!ref) return false;
                   // Only alpha is written, so red, green and blue can be changed elsewhere during
                   // the fade.
                   ref->color.a = Lerp(from, alpha, e);
                   return true;
               });
}

Tween Tween::Fade(Behaviour& owner, CanvasGroup& target, float alpha, float duration,
                  TweenOptions options) {
    const float from = target.alpha;
    return Run(owner, duration, std::move(options),
               [ref = Ref<CanvasGroup>(&target), from, alpha](float e) {
                   if (!ref) return false;
                   ref->alpha = Lerp(from, alpha, e);
                   return true;
               });
}

}  // namespace Engine
