#pragma once
// AnimationClip: curves over time, each bound to an object (by slash path from the animated
// root; "" is the root itself) and to one of its properties:
//   localPosition.x|y|z, localScale.x|y|z, localEulerAngles.x|y|z (degrees),
//   localRotation.x|y|z|w (a quaternion, normalised after sampling), activeSelf (> 0.5 is active),
// and component values registered by other modules with RegisterProperty (e.g.
// "RectTransform.anchoredPosition.x", "CanvasGroup.alpha"). Channels a clip leaves alone keep
// the object's current values. Objects a path does not find are skipped.
//
// Asset file (".anim.json" or ".json"):
//   {"length": 1, "loop": true,
//    "curves": [{"path": "Arm", "property": "localPosition.y", "curve": [[0, 0], [1, 2]]}]}
// Without "length" the clip lasts until its last key.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationCurveCodec.h"
#include "platform/anim/AnimationPose.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace Engine {

class GameObject;

class AnimationClip : public Object {
public:
    struct Binding {
        std::string path;
        std::string property;
        AnimationCurve curve;
        template <class V>
        void Reflect(V& v) {
            v.Field("path", path);
            v.Field("property", property);
            v.Field("curve", curve);
        }
    };

    float length = 0;  // seconds
    bool loop = false;
    std::vector<Binding> curves;

    // Adds the curve, or replaces the one on the same path and property; the clip grows to its
    // last key. An unknown property is refused with an error naming it.
    bool SetCurve(const std::string& path, const std::string& property, AnimationCurve curve);

    // Poses the hierarchy under `root` as the clip has it at `time` (curves hold their ends).
    void SampleAnimation(GameObject* root, float time) const;
    // The same, into a pose to be blended or applied later.
    void Sample(GameObject* root, float time, AnimationPose& pose) const;

    // Writes one float onto a component of the object (absent components are skipped).
    using PropertySetter = std::function<void(GameObject& object, float value)>;
    // Makes `name` a property that curves may bind; registering a name again replaces it.
    static void RegisterProperty(const std::string& name, PropertySetter setter);
    static const PropertySetter* FindProperty(const std::string& name);
    static bool IsKnownProperty(const std::string& name);

    template <class V>
    void Reflect(V& v) {
        v.Field("length", length);
        v.Field("loop", loop);
        v.Field("curves", curves);
    }
};

template <>
struct AssetTraits<AnimationClip> {
    static std::vector<std::string> Extensions() { return {".anim.json", ".json"}; }
    static std::unique_ptr<AnimationClip> Load(const std::string& assetPath, std::string* error,
                                               bool* wrongType);
};

}  // namespace Engine
