#pragma once
// ButtonNew: makes any scene object with a collider a pressable 3D button seen through
// `viewCamera`. A press counts only when the button's collider is the nearest thing under the
// pointer (touch 0 as it begins, else the left mouse button as it goes down) and that pointer is
// not over the user interface: a screen's button drawn above it takes the tap. While pressed the
// button shrinks to `targetScale` of its size (`ScaleTransform` is scaled: the button itself or
// a child) and grows back when the pointer slides off; released over the button it sends
// `messageName` to every component of `targetObject` that has such a method (no argument), then
// ignores presses for `pressedWaitTime`. Each scale animation lasts `scaleTime`; the animations
// and the pause run on real time, so a paused game's buttons still answer.
// Hidden in the middle of a press, it is idle again at its own size when shown.
//
// Without a collider at start the button gets a box fitted to what it shows, 0.2 deep. Without a
// camera at start it is seen through the main camera. Without `ScaleTransform` it scales itself.
// The three clips play through the sound effects (SoundController) at the press, at a slide off
// the button, and at the click; an unset clip plays nothing.
//
// As a Control it tells the replay the handler it calls ("Type.Method" of the receiving
// component) and its collider's rectangle on screen.
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Control.h"

namespace Project::UI {

class ButtonNew : public Engine::Behaviour, public Engine::UI::Control {
public:
    Engine::Ref<Engine::Camera> viewCamera;
    Engine::Ref<Engine::Transform> ScaleTransform;
    Engine::Ref<Engine::AudioClip> buttonDownSound;
    Engine::Ref<Engine::AudioClip> buttonUpSound;
    Engine::Ref<Engine::AudioClip> buttonPressedSound;
    Engine::Ref<Engine::GameObject> targetObject;
    std::string messageName;
    // A press is being handled, or the pause after a click runs: new presses are ignored.
    bool buttonDown = false;
    float targetScale = 0.9f;
    float scaleTime = 0.04f;
    float pressedWaitTime = 0.2f;

    template <class V>
    void Reflect(V& v) {
        v.Field("viewCamera", viewCamera);
        v.Field("ScaleTransform", ScaleTransform);
        v.Field("buttonDownSound", buttonDownSound);
        v.Field("buttonUpSound", buttonUpSound);
        v.Field("buttonPressedSound", buttonPressedSound);
        v.Field("targetObject", targetObject);
        v.Field("messageName", messageName);
        v.Field("targetScale", targetScale);
        v.Field("scaleTime", scaleTime);
        v.Field("pressedWaitTime", pressedWaitTime);
    }

    std::vector<Engine::UI::ControlBinding> ControlBindings() const override;
    bool ControlScreenRect(Engine::Rect* rect) const override;
    bool ControlInteractable() const override;

protected:
    void Start() override;
    void OnEnable() override;
    // A press cut short by hiding leaves the button at its own size.
    void OnDisable() override;
    void Update() override;

private:
    // Whether a ray through `screen` meets this button's collider before anything else.
    bool HitsFirst(Engine::Vector2 screen) const;
    bool HitsOwnCollider(Engine::Vector2 screen) const;
    bool CameraUsable() const;
    // Whether the press's pointer is still down, and where.
    static bool PointerDown(int fingerId, Engine::Vector2* position);

    Engine::Routine Press(int fingerId);
    Engine::Routine ScaleBetween(float from, float to, Engine::Vector3 baseScale);
    void PlaySound(const Engine::Ref<Engine::AudioClip>& clip) const;
    void SendClick() const;

    Engine::Transform* Scaled() const;

    // The scale the running press started from, while it may differ from it.
    std::optional<Engine::Vector3> _baseScale;
};

}  // namespace Project::UI
