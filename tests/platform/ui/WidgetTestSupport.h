#pragma once
// Helpers for the widget tests: a canvas at the screen's pixels and rectangles placed in it.
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"

namespace Engine::WidgetTesting {

// A root canvas of constant pixel size: at 96 dpi its units are screen pixels from the bottom
// left, at 192 dpi two pixels each.
inline RectTransform* MakeCanvas() {
    GameObject* object = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    object->AddComponent<Canvas>();
    object->AddComponent<CanvasScaler>();
    return static_cast<RectTransform*>(object->transform());
}

// A rectangle of `size` whose bottom-left corner is `at` in its parent's bottom-left space.
inline RectTransform* PlaceRect(Transform* parent, const char* name, Vector2 at, Vector2 size) {
    GameObject* object = GameObject::Create(name, GameObject::TransformKind::Rect);
    auto* rect = static_cast<RectTransform*>(object->transform());
    if (parent) rect->SetParent(parent, false);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

// A rectangle filling its parent.
inline RectTransform* FillRect(Transform* parent, const char* name, Vector2 sizeDelta = {}) {
    GameObject* object = GameObject::Create(name, GameObject::TransformKind::Rect);
    auto* rect = static_cast<RectTransform*>(object->transform());
    rect->SetParent(parent, false);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta(sizeDelta);
    return rect;
}

// An image that catches the pointer over its object's rectangle.
inline UI::Image* AddImage(RectTransform* rect) {
    return rect->gameObject()->AddComponent<UI::Image>();
}

}  // namespace Engine::WidgetTesting
