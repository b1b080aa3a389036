/*
 * Plays a controller's states on a GameObject hierarchy. Advance drives the work: it calls Bind,
 * moves the clock of the current state and of any crossfade target, looks for a transition when no
 * fade is running, and ends in Pose, which samples the clips and writes them to the objects.
 * Parameters are held as floats in values_, written by the setters, tested by ConditionsHold, and
 * cleared by Fire when they are triggers. Bind has to run before current_ or values_ is used,
 * because it notices a swapped runtimeAnimatorController and resets both. current_ and next_ index
 * the controller's states, with -1 for none.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace Engine {

namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    // Reached only by a value outside the enumerators; without it the function would end with no
    // return value.
    return "";
}

}  // namespace

// The empty-name test keeps a default-made info, which stands for no state, from matching an empty
// stateName.
bool AnimatorStateInfo::IsName(const std::string& stateName) const {
    return !name.empty() && (stateName == name || stateName == "Base Layer." + name);
}

// Compares the assigned controller with the one last used, so a swap is noticed at the next call
// that binds rather than at the assignment. It is const because the const getters need it too,
// which is why most of the playback fields are mutable.
const AnimatorController* Animator::Bind() const {
    const AnimatorController* controller = runtimeAnimatorController.get();
    if (!(bound_ == runtimeAnimatorController)) {
        bound_ = runtimeAnimatorController;
        values_.clear();
        if (controller)
            for (const AnimatorParameter& p : controller->parameters)
                values_[p.name] = Value{p.type, p.defaultValue};
        // Has to follow the assignment of bound_, since Restart takes its default state from
        // there.
        Restart();
    }
    return controller;
}

void Animator::Restart() const {
    const AnimatorController* controller = bound_.get();
    current_ = controller ? controller->defaultStateIndex() : -1;
    time_ = 0;
    // next_ and the fade fields are not mutable, yet this const method must clear them: a fade
    // left over from the previous controller would index the new one's states.
    auto* self = const_cast<Animator*>(this);
    self->next_ = -1;
    self->fadeElapsed_ = self->fadeDuration_ = 0;
}

void Animator::WarnOnce(const std::string& key, const std::string& text) const {
    // insert reports true only for a key not yet in the set. Callers prefix their keys, so a
    // parameter and a state of the same name each get a warning.
    if (warned_.insert(key).second) Debug::LogWarning(text);
}

// Looks a parameter up by name and type; null means missing or of another type, and the accessors
// then do nothing or return zero or false. The pointer leads into values_ and lasts until Bind
// rebuilds the map, so it should not be kept.
Animator::Value* Animator::Find(const std::string& name, AnimatorParameterType type) const {
    const AnimatorController* controller = Bind();
    auto it = values_.find(name);
    if (it != values_.end() && it->second.type == type) return &it->second;
    const std::string object = gameObject() ? gameObject()->name() : "";
    WarnOnce("parameter:" + name,
             controller ? "Animator on \"" + object + "\": controller \"" + controller->name() +
                              "\" has no " + TypeName(type) + " parameter \"" + name + "\"; ignored"
                        : "Animator on \"" + object + "\" has no controller; parameter \"" + name +
                              "\" ignored");
    return nullptr;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = Find(name, AnimatorParameterType::Int)) v->value = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
    Value* v = Find(name, AnimatorParameterType::Int);
    // Rounds rather than truncates, so a default of 1.9 written for an Int parameter reads as 2.
    return v ? static_cast<int>(std::lround(v->value)) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = Find(name, AnimatorParameterType::Float)) v->value = value;
}
float Animator::GetFloat(const std::string& name) const {
    Value* v = Find(name, AnimatorParameterType::Float);
    return v ? v->value : 0;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = Find(name, AnimatorParameterType::Bool)) v->value = value ? 1 : 0;
}
bool Animator::GetBool(const std::string& name) const {
    Value* v = Find(name, AnimatorParameterType::Bool);
    return v && v->value != 0;
}
void Animator::SetTrigger(const std::string& name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger)) v->value = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger)) v->value = 0;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    const AnimatorController* controller = Bind();
    const int state = controller ? controller->FindState(stateName) : -1;
    if (layer != 0 || state < 0) {
        WarnOnce("state:" + stateName, "Animator on \"" +
                                           (gameObject() ? gameObject()->name() : "") +
                                           "\": no state \"" + stateName + "\" to play");
        return;
    }
    current_ = state;
    // Converts to seconds, the unit of time_: 0.5 in a clip of 4 seconds starts at 2.
    time_ = normalizedTime * StateLength(state);
    // Drops a running crossfade, which would otherwise replace the state just set when it ended.
    next_ = -1;
}

// A state with no clip, or with a clip of no length, counts as one second long. For a valid state
// the result is therefore above zero, and the divisions by it in Advance and GetCurrentStateInfo
// rely on that.
float Animator::StateLength(int state) const {
    const AnimatorController* controller = bound_.get();
    if (!controller || state < 0) return 0;
    const AnimationClip* clip = controller->states[state].clip.get();
    return clip && clip->length > 0 ? clip->length : 1;
}

// During a crossfade this describes the state being left, as current_ changes only when the fade
// ends. With no state to report, the defaults are returned.
AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    const AnimatorController* controller = Bind();
    if (layer != 0 || !controller || current_ < 0) return info;
    const AnimatorState& state = controller->states[current_];
    info.name = state.name;
    info.length = StateLength(current_);
    info.normalizedTime = time_ / info.length;
    info.speed = state.speed;
    info.loop = state.loops();
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer == 0 && next_ >= 0;
}

void Animator::OnEnable() {
    Bind();
    // Bind restarts only when the controller has changed, so enabling with the same controller
    // needs this call to begin afresh.
    Restart();
    for (auto& [name, v] : values_)
        if (v.type == AnimatorParameterType::Trigger) v.value = 0;
}

void Animator::Update() {
    Advance(Time::deltaTime());
}

// All conditions must hold, so an empty list counts as true; Advance filters out transitions that
// have neither conditions nor an exit time. A condition on an unknown parameter fails.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        auto it = values_.find(c.parameter);
        if (it == values_.end()) return false;
        float v = it->second.value;
        float threshold = c.threshold;
        // Int parameters hold whole numbers, so the threshold is rounded to be comparable: 1.6 in
        // the asset is tested as 2.
        if (it->second.type == AnimatorParameterType::Int) threshold = std::round(threshold);
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                holds = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                holds = v > threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = v < threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = v == threshold;
                break;
            case AnimatorConditionMode::NotEquals:
                holds = v != threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Takes the normalized time before and after this step. With exit time 0.75 in a looping state, a
// step from 1.7 to 1.8 shifts to 0.95 and 1.05, whose floors go from 0 to 1, so it fires; a step
// from 1.5 to 1.6 stays within floor 0 and does not.
bool Animator::ExitTimeReached(const AnimatorTransition& t, float before, float after) const {
    if (!t.hasExitTime) return true;
    if (!bound_->states[current_].loops()) return after >= t.exitTime;
    // A looping state reaches its exit time once in every loop.
    return after >= t.exitTime && std::floor(after - t.exitTime) > std::floor(before - t.exitTime);
}

// Only the triggers named by this transition are cleared; others stay pending. A crossfade leaves
// current_ in place and starts next_ at time 0, while a duration of 0 or less replaces current_
// directly. The caller has already checked that the target exists.
void Animator::Fire(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (auto it = values_.find(c.parameter);
            it != values_.end() && it->second.type == AnimatorParameterType::Trigger)
            it->second.value = 0;
    const int to = bound_->FindState(t.to);
    if (t.duration > 0) {
        next_ = to;
        nextTime_ = 0;
        fadeElapsed_ = 0;
        fadeDuration_ = t.duration;
    } else {
        current_ = to;
        time_ = 0;
    }
}

void Animator::Advance(float dt) {
    const AnimatorController* controller = Bind();
    if (!controller || current_ < 0) return;
    // The animator's speed scales both state clocks but not the fade. With speed 2 and dt 0.1, a
    // state of speed 0.5 moves 0.1 seconds, and the fade also moves 0.1.
    const float step = dt * speed;
    const float length = StateLength(current_);
    const float before = time_ / length;
    time_ += step * controller->states[current_].speed;
    if (next_ >= 0) {
        nextTime_ += step * controller->states[next_].speed;
        fadeElapsed_ += dt;
        // The target takes over with the time it gathered while fading in, so its motion continues
        // without a jump. Transitions are looked at again from the next call.
        if (fadeElapsed_ >= fadeDuration_) {
            current_ = next_;
            time_ = nextTime_;
            next_ = -1;
        }
    } else {
        const float after = time_ / length;
        const std::string& currentName = controller->states[current_].name;
        // "Any" transitions are checked before the current state's own.
        for (int pass = 0; pass < 2 && next_ < 0; ++pass) {
            bool fired = false;
            for (const AnimatorTransition& t : controller->transitions) {
                const bool any = t.from == AnimatorTransition::kAny;
                // Pass 0 admits only "Any" transitions and pass 1 only those leaving the current
                // state; within a pass the controller's order decides.
                if (any != (pass == 0) || (!any && t.from != currentName)) continue;
                if (any && t.to == currentName) continue;
                if (t.conditions.empty() && !t.hasExitTime) continue;
                if (controller->FindState(t.to) < 0) continue;
                if (!ConditionsHold(t) || !ExitTimeReached(t, before, after)) continue;
                Fire(t);
                fired = true;
                break;
            }
            // Needed for instant switches, which leave next_ at -1 and would let the second pass
            // run for the state just left.
            if (fired) break;
        }
    }
    Pose();
}

void Animator::Pose() const {
    const AnimatorController* controller = bound_.get();
    if (!controller || current_ < 0 || !gameObject()) return;
    auto sample = [&](int state, float time, AnimationPose& pose) {
        const AnimatorState& s = controller->states[state];
        const AnimationClip* clip = s.clip.get();
        if (!clip) return;
        const float length = StateLength(state);
        // A looping state wraps, so 2.3 seconds of a 1-second clip samples at 0.3; others hold
        // their last moment once time passes the length.
        const float at = s.loops() ? Mathf::Repeat(time, length) : Mathf::Clamp(time, 0.0f, length);
        clip->Sample(gameObject(), at, pose);
    };
    AnimationPose pose;
    sample(current_, time_, pose);
    if (next_ >= 0) {
        AnimationPose target;
        sample(next_, nextTime_, target);
        // The divisor is above zero because Fire sets next_ only for a positive duration. At 0.1
        // seconds into a 0.25-second fade the weight of the target is 0.4.
        pose = AnimationPose::Blend(pose, target, fadeElapsed_ / fadeDuration_);
    }
    pose.Apply();
}

}  // namespace Engine
