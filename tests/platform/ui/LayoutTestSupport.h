#pragma once
// Helpers for the layout tests: a canvas without a scaler (one canvas unit is one pixel), UI
// objects under it, and where a child sits inside its parent, measured from the top left.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Rect.h"
#include "platform/ui/Canvas.h"

namespace Engine::UiTesting {

inline RectTransform* RectOf(GameObject* g) {
    return dynamic_cast<RectTransform*>(g->transform());
}

inline GameObject* MakeUiObject(const std::string& name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, GameObject::TransformKind::Rect);
    if (parent) g->transform()->SetParent(parent->transform(), false);
    return g;
}

inline GameObject* MakeLayoutCanvas() {
    GameObject* g = MakeUiObject("Canvas", nullptr);
    g->AddComponent<Canvas>();
    return g;
}

// A rectangle of a fixed size at the canvas's centre.
inline GameObject* MakeBox(const std::string& name, GameObject* parent, Vector2 size) {
    GameObject* g = MakeUiObject(name, parent);
    RectOf(g)->SetSizeDelta(size);
    return g;
}

// Stretched over its whole parent.
inline GameObject* MakeFull(const std::string& name, GameObject* parent) {
    GameObject* g = MakeUiObject(name, parent);
    RectOf(g)->SetAnchorMin({0, 0});
    RectOf(g)->SetAnchorMax({1, 1});
    RectOf(g)->SetSizeDelta({0, 0});
    return g;
}

// x, y from the parent's top-left corner (y down), and the size.
inline Rect PlaceInParent(GameObject* child) {
    const Rect c = RectOf(child)->WorldRect();
    const Rect p = dynamic_cast<RectTransform*>(child->transform()->parent())->WorldRect();
    return Rect(c.x - p.x, p.yMax() - c.yMax(), c.width, c.height);
}

inline std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           ", " + std::to_string(r.height) + ")";
}

}  // namespace Engine::UiTesting
