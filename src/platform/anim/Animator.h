#pragma once
// Animator: runs an AnimatorController on its object's hierarchy. Each frame it advances the
// current state by Time::deltaTime (times its own and the state's speed), takes the first
// transition whose conditions hold (triggers it uses are consumed), and poses the hierarchy,
// blending the two states during a crossfade.
//
// Parameters keep their values while the animator is disabled; enabling it starts the default
// state afresh and clears pending triggers, so a popup's animation replays when re-enabled.
// A parameter the controller lacks (or holds with another type) is ignored with one warning per
// name that names the parameter and the object.
#include <map>
#include <set>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Engine {

struct AnimatorStateInfo {
    std::string name;
    // Time in the state over its length: it keeps growing past 1, so its whole part counts the
    // loops played and its fraction is the place in the current loop.
    float normalizedTime = 0;
    float length = 0;  // seconds
    float speed = 1;
    bool loop = false;
    // Matches "Name" and "Base Layer.Name".
    bool IsName(const std::string& stateName) const;
};

class Animator : public Behaviour {
public:
    Ref<AnimatorController> runtimeAnimatorController;
    float speed = 1;

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Set until a transition consumes it or ResetTrigger clears it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // Switches to the state at once, at `normalizedTime`; an unknown state warns once.
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0);
    // Only layer 0 exists; other layers read as no state.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // One frame's work for `dt` seconds (Update passes Time::deltaTime).
    void Advance(float dt);

    template <class V>
    void Reflect(V& v) {
        v.Field("runtimeAnimatorController", runtimeAnimatorController);
        v.Field("speed", speed);
    }

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Value {
        AnimatorParameterType type;
        float value;
    };
    // Follows a change of controller: parameters take their defaults, the default state starts.
    const AnimatorController* Bind() const;
    Value* Find(const std::string& name, AnimatorParameterType type) const;
    void WarnOnce(const std::string& key, const std::string& text) const;
    void Restart() const;
    float StateLength(int state) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, float before, float after) const;
    void Fire(const AnimatorTransition& t);
    void Pose() const;

    mutable Ref<AnimatorController> bound_;
    mutable std::map<std::string, Value> values_;
    mutable std::set<std::string> warned_;
    mutable int current_ = -1;
    mutable float time_ = 0;  // seconds into the current state
    int next_ = -1;           // crossfade target, or -1
    float nextTime_ = 0;
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
};

}  // namespace Engine
