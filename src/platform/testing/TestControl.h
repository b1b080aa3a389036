#pragma once
// TestControl: a control for tests of the tools that find controls (the replay's `tap-on` and
// `state`). Its rectangle is its object's RectTransform on screen; it counts the touches that
// begin inside that rectangle, so a test sees where a tap landed.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/ui/Control.h"

namespace Engine::Testing {

class TestControl : public Behaviour, public UI::Control {
public:
    std::vector<UI::ControlBinding> bindings;
    bool shown = true;  // false: reports no rectangle, as a hidden control does
    bool interactable = true;
    int presses = 0;

    std::vector<UI::ControlBinding> ControlBindings() const override { return bindings; }
    bool ControlScreenRect(Rect* rect) const override {
        if (!shown) return false;
        *rect = static_cast<const RectTransform*>(transform())->WorldRect();
        return true;
    }
    bool ControlInteractable() const override { return interactable; }

    // A 100x50 control whose top-left corner is `inset` from the screen's top-left corner (with
    // `fromRight`, whose top-right corner is that far from the top-right), under `parent`.
    static TestControl* Make(GameObject* parent, const std::string& name, Vector2 inset,
                             std::vector<UI::ControlBinding> bindings, bool fromRight = false) {
        GameObject* g = GameObject::Create(name, GameObject::TransformKind::Rect);
        if (parent) g->transform()->SetParent(parent->transform(), false);
        auto* rect = static_cast<RectTransform*>(g->transform());
        const Vector2 corner = fromRight ? Vector2{1, 1} : Vector2{0, 1};
        rect->SetAnchorMin(corner);
        rect->SetAnchorMax(corner);
        rect->SetPivot(corner);
        rect->SetSizeDelta({100, 50});
        rect->SetAnchoredPosition({fromRight ? -inset.x : inset.x, -inset.y});
        auto* control = g->AddComponent<TestControl>();
        control->bindings = std::move(bindings);
        return control;
    }

protected:
    void Update() override {
        Rect rect;
        if (!ControlScreenRect(&rect)) return;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch touch = Input::GetTouch(i);
            if (touch.phase == TouchPhase::Began && rect.Contains(touch.position)) ++presses;
        }
    }
};

}  // namespace Engine::Testing
