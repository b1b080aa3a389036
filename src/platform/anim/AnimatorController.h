#pragma once
// AnimatorController: the parameters, states and transitions an Animator runs, as a data asset
// or built in code (an importer adds its clips with AddClip).
//
//   {"type": "AnimatorController",
//    "parameters": [{"name": "Pose", "type": "Int", "defaultValue": 1},
//                   {"name": "Jump", "type": "Trigger"}],
//    "states": [{"name": "Pose1", "clip": "asset:Anim/Pose1", "speed": 1, "loop": true}],
//    "transitions": [{"from": "Any", "to": "Pose1", "duration": 0.25,
//                     "conditions": [{"parameter": "Pose", "mode": "Equals",
//                                     "threshold": 1}]}],
//    "defaultState": "Pose1"}
//
// A transition fires when all its conditions hold and, with `hasExitTime`, once the state's
// normalized time reaches `exitTime`; one with neither never fires. "Any" transitions never
// re-enter the state they lead to. `duration` (seconds) crossfades; 0 switches at once.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Assets.h"
#include "platform/core/FieldCodecFwd.h"
#include "platform/core/Resources.h"

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: non-zero is set
    template <class V>
    void Reflect(V& v) {
        v.Field("name", name);
        v.Field("type", type);
        v.Field("defaultValue", defaultValue);
    }
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    template <class V>
    void Reflect(V& v) {
        v.Field("parameter", parameter);
        v.Field("mode", mode);
        v.Field("threshold", threshold);
    }
};

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;  // none: an empty state
    float speed = 1;
    bool loop = false;  // the state also loops when its clip does
    template <class V>
    void Reflect(V& v) {
        v.Field("name", name);
        v.Field("clip", clip);
        v.Field("speed", speed);
        v.Field("loop", loop);
    }
    bool loops() const { return loop || (clip && clip->loop); }
};

struct AnimatorTransition {
    static constexpr const char* kAny = "Any";
    std::string from = kAny;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized
    float duration = 0;  // seconds
    template <class V>
    void Reflect(V& v) {
        v.Field("from", from);
        v.Field("to", to);
        v.Field("conditions", conditions);
        v.Field("hasExitTime", hasExitTime);
        v.Field("exitTime", exitTime);
        v.Field("duration", duration);
    }
};

class AnimatorController : public ScriptableObject {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    const AnimatorParameter* FindParameter(const std::string& name) const;
    // Index of a state, or -1.
    int FindState(const std::string& name) const;
    int defaultStateIndex() const;
    // Keeps a clip made in code alive with the controller.
    AnimationClip* AddClip(std::unique_ptr<AnimationClip> clip);
    // "" when the states, transitions and conditions name only what exists; else the problem.
    std::string Validate() const;

    template <class V>
    void Reflect(V& v) {
        v.Field("parameters", parameters);
        v.Field("states", states);
        v.Field("transitions", transitions);
        v.Field("defaultState", defaultState);
    }

private:
    std::vector<std::unique_ptr<AnimationClip>> ownedClips_;
};

// Enum members by name in files ("Int", "Trigger", "Equals" ...).
template <>
struct FieldCodec<AnimatorParameterType> {
    static bool Read(const Json& j, AnimatorParameterType& v, const ReadState& s);
    static Json Write(AnimatorParameterType v);
};
template <>
struct FieldCodec<AnimatorConditionMode> {
    static bool Read(const Json& j, AnimatorConditionMode& v, const ReadState& s);
    static Json Write(AnimatorConditionMode v);
};

// Loaded as any data asset, then checked with Validate.
template <>
struct AssetTraits<AnimatorController> {
    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::unique_ptr<AnimatorController> Load(const std::string& assetPath,
                                                    std::string* error, bool* wrongType);
};

}  // namespace Engine
