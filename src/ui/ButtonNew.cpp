/*
 * Turns pointer input on a collider into a message, with each press run as a coroutine. Update
 * looks for a new press and starts Press, which holds buttonDown through the release and the pause
 * after a click, so that Update starts no second one meanwhile. Press polls its pointer by id,
 * awaits ScaleBetween at each change of size and ends in SendClick when the release comes over the
 * button. _baseScale is shared with OnDisable, which uses it to restore the size when hiding cuts
 * a press short.
 */
#include "ui/ButtonNew.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundController.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/ui/EventSystem.h"

namespace Project::UI {

namespace {
constexpr float kOwnHitDistance = 100000000.0f;
// A nearer collider must be in front by more than this to cover the button.
constexpr float kCoverMargin = 0.01f;

// Inverting the one shifted bit gives a mask of all layers but "Ignore Raycast", so colliders on
// that layer do not cover a button.
int DefaultRaycastLayers() {
    return ~(1 << Engine::LayerMask::NameToLayer("Ignore Raycast"));
}

Engine::Ray RayThrough(const Engine::Camera& camera, Engine::Vector2 screen) {
    return camera.ScreenPointToRay(Engine::Vector3(screen.x, screen.y, 0));
}

// A press that lands on the interface belongs to it, not to a 3D button behind it.
bool OverInterface(int pointerId) {
    const Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    return events && events->IsPointerOverUI(pointerId);
}
}  // namespace

void ButtonNew::Start() {
    if (!GetComponent<Engine::Collider>()) {
        auto* box = gameObject()->AddComponent<Engine::BoxCollider>();
        Engine::Vector3 size = box->size();
        size.z = 0.2f;
        box->SetSize(size);
    }
    if (!viewCamera) viewCamera = Engine::Camera::main();
    if (!viewCamera)
        Engine::Debug::LogWarning("ButtonNew " + ToString() +
                                  ": no camera to see it through; it cannot be pressed");
}

void ButtonNew::OnEnable() {
    buttonDown = false;
}

void ButtonNew::OnDisable() {
    // _baseScale is set only while a press may have changed the size; at other times the scale is
    // left alone.
    if (_baseScale) Scaled()->SetLocalScale(*_baseScale);
    _baseScale.reset();
}

bool ButtonNew::CameraUsable() const {
    return viewCamera && viewCamera->gameObject()->activeInHierarchy() && viewCamera->enabled();
}

// Tests this collider alone, whatever stands in front of it. Press uses it while the pointer is
// held, so an object passing before the button does not count as a slide off.
bool ButtonNew::HitsOwnCollider(Engine::Vector2 screen) const {
    auto* collider = GetComponent<Engine::Collider>();
    if (!collider || !viewCamera) return false;
    return collider->Raycast(RayThrough(*viewCamera, screen), nullptr, INFINITY);
}

// Measures the distance to the button's own collider, then casts the same ray through the scene to
// just short of it: with the button 5 units away, any hit within 4.99 covers it. The camera is
// used unchecked, so call this only after CameraUsable, as Update does.
bool ButtonNew::HitsFirst(Engine::Vector2 screen) const {
    auto* collider = GetComponent<Engine::Collider>();
    if (!collider) return false;
    const Engine::Ray ray = RayThrough(*viewCamera, screen);
    Engine::RaycastHit own;
    if (!collider->Raycast(ray, &own, kOwnHitDistance)) return false;
    return !Engine::Physics::Raycast(ray, nullptr, own.distance - kCoverMargin,
                                     DefaultRaycastLayers());
}

void ButtonNew::Update() {
    if (buttonDown || !CameraUsable()) return;
    if (Engine::Input::touchCount() > 0) {
        const Engine::Touch touch = Engine::Input::GetTouch(0);
        if (touch.phase == Engine::TouchPhase::Began) {
            if (!OverInterface(touch.fingerId) && HitsFirst(touch.position))
                StartCoroutine(Press(0));
            // A touch that has just begun ends the frame's search even when it misses, so the
            // mouse test below cannot take the same tap.
            return;
        }
    }
    if (Engine::Input::GetMouseButtonDown(0) &&
        !OverInterface(Engine::UI::PointerEventData::kMousePointerId) &&
        HitsFirst(Engine::Input::mousePosition()))
        StartCoroutine(Press(-1));
}

// A negative id means the left mouse button, for which Update passes -1. A finger no longer among
// the touches counts as released and leaves `position` unwritten, so read it only after a true
// result.
bool ButtonNew::PointerDown(int fingerId, Engine::Vector2* position) {
    if (fingerId < 0) {
        *position = Engine::Input::mousePosition();
        return Engine::Input::GetMouseButton(0);
    }
    for (int i = 0; i < Engine::Input::touchCount(); ++i) {
        const Engine::Touch touch = Engine::Input::GetTouch(i);
        if (touch.fingerId != fingerId) continue;
        *position = touch.position;
        return touch.phase != Engine::TouchPhase::Ended &&
               touch.phase != Engine::TouchPhase::Canceled;
    }
    return false;
}

Engine::Transform* ButtonNew::Scaled() const {
    return ScaleTransform ? ScaleTransform.get() : transform();
}

Engine::Routine ButtonNew::Press(int fingerId) {
    buttonDown = true;
    bool pressed = true;
    // One base for the whole press: reading the scale again after shrinking would compound it, 0.9
    // of 0.9 giving 0.81.
    const Engine::Vector3 baseScale = Scaled()->localScale();
    _baseScale = baseScale;
    const bool scales = targetScale != 1;

    // The pointer is first polled after this animation, and `pressed` is already true, so a tap
    // shorter than the animation still clicks.
    if (scales) co_await ScaleBetween(1, targetScale, baseScale);
    PlaySound(buttonDownSound);

    Engine::Vector2 position;
    while (PointerDown(fingerId, &position)) {
        const bool over = CameraUsable() && HitsOwnCollider(position);
        // Acts only when the pointer crosses the button's edge, so sound and animation run once
        // per crossing and not every frame.
        if (!over && pressed) {
            if (scales) co_await ScaleBetween(targetScale, 1, baseScale);
            PlaySound(buttonUpSound);
            pressed = false;
        } else if (over && !pressed) {
            if (scales) co_await ScaleBetween(1, targetScale, baseScale);
            PlaySound(buttonDownSound);
            pressed = true;
        }
        co_await Engine::NextFrame{};
    }

    // Released off the button: the slide off has already restored the size, so the press ends
    // without click or pause.
    if (!pressed) {
        _baseScale.reset();
        buttonDown = false;
        co_return;
    }
    if (scales) co_await ScaleBetween(targetScale, 1, baseScale);
    // Cleared before the message goes out: the size is back, so if the receiver hides the button
    // OnDisable has nothing to undo.
    _baseScale.reset();
    PlaySound(buttonPressedSound);
    SendClick();

    // The message may have hidden the button; enabling it again makes it idle.
    if (!gameObject()->activeInHierarchy()) {
        buttonDown = false;
        co_return;
    }
    co_await Engine::SecondsRealtime{pressedWaitTime};
    buttonDown = false;
}

// Interpolates linearly in real time: from 1 to 0.9 over 0.04 s, the factor 0.02 s in is 0.95. The
// last step sets exactly `to`, however late the frame comes, and a scaleTime of zero ends at once,
// before the division.
Engine::Routine ButtonNew::ScaleBetween(float from, float to, Engine::Vector3 baseScale) {
    const float start = Engine::Time::realtimeSinceStartup();
    for (;;) {
        const float elapsed = Engine::Time::realtimeSinceStartup() - start;
        Engine::Transform* scaled = Scaled();
        if (elapsed >= scaleTime) {
            scaled->SetLocalScale(baseScale * to);
            co_return;
        }
        scaled->SetLocalScale(baseScale * (from + (to - from) * elapsed / scaleTime));
        co_await Engine::NextFrame{};
    }
}

void ButtonNew::PlaySound(const Engine::Ref<Engine::AudioClip>& clip) const {
    if (!clip) return;
    if (Core::SoundController* sounds = Core::SoundController::Instance())
        sounds->PlayClip(clip.get());
}

void ButtonNew::SendClick() const {
    if (targetObject) targetObject->SendMessage(messageName);
}

// Looks up each component's actual type in the registry; a type not registered there gives no
// binding.
std::vector<Engine::UI::ControlBinding> ButtonNew::ControlBindings() const {
    std::vector<Engine::UI::ControlBinding> bindings;
    if (!targetObject) return bindings;
    for (Engine::Component* component : targetObject->components()) {
        const Engine::TypeInfo* type =
            Engine::TypeRegistry::Find(std::type_index(typeid(*component)));
        const Engine::MethodInfo* method = type ? type->FindMethod(messageName) : nullptr;
        if (method && method->argument == Engine::MethodArgumentKind::None)
            bindings.push_back({type->name + "." + messageName, std::nullopt});
    }
    return bindings;
}

bool ButtonNew::ControlScreenRect(Engine::Rect* rect) const {
    auto* collider = GetComponent<Engine::Collider>();
    if (!isActiveAndEnabled() || !CameraUsable() || !collider || !collider->isActiveAndEnabled())
        return false;
    const Engine::Bounds box = collider->bounds();
    float xMin = INFINITY, yMin = INFINITY, xMax = -INFINITY, yMax = -INFINITY;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of `corner` choose max or min for x, y and z: 5, binary 101, is max x, min y,
        // max z.
        const Engine::Vector3 point(corner & 1 ? box.max().x : box.min().x,
                                    corner & 2 ? box.max().y : box.min().y,
                                    corner & 4 ? box.max().z : box.min().z);
        const Engine::Vector3 screen = viewCamera->WorldToScreenPoint(point);
        if (screen.z <= 0) return false;  // partly behind the camera
        xMin = std::min(xMin, screen.x), xMax = std::max(xMax, screen.x);
        yMin = std::min(yMin, screen.y), yMax = std::max(yMax, screen.y);
    }
    xMin = std::max(xMin, 0.0f), yMin = std::max(yMin, 0.0f);
    xMax = std::min(xMax, float(viewCamera->pixelWidth()));
    yMax = std::min(yMax, float(viewCamera->pixelHeight()));
    // After clipping to the camera's pixels, an empty range means the box lies off screen; `rect`
    // is written only on success.
    if (xMax <= xMin || yMax <= yMin) return false;
    *rect = Engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    return true;
}

bool ButtonNew::ControlInteractable() const {
    return !buttonDown && isActiveAndEnabled() && GetComponent<Engine::Collider>();
}

}  // namespace Project::UI
