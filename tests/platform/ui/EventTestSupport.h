#pragma once
// Helpers for the event tests: interface objects placed in screen pixels, and handlers that
// write what they receive into a shared journal ("Item:down", "List:begin from 250,150").
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Rect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"

namespace Engine::UiTesting {

using Journal = std::vector<std::string>;

inline std::string Num(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Press, release, click, enter and exit: a button-like handler.
struct Tapper : Behaviour,
                UI::IPointerDownHandler,
                UI::IPointerUpHandler,
                UI::IPointerClickHandler,
                UI::IPointerEnterHandler,
                UI::IPointerExitHandler {
    Journal* journal = nullptr;
    void Add(const std::string& what) {
        if (journal) journal->push_back(gameObject()->name() + ":" + what);
    }
    void OnPointerDown(UI::PointerEventData&) override { Add("down"); }
    void OnPointerUp(UI::PointerEventData&) override { Add("up"); }
    void OnPointerClick(UI::PointerEventData& e) override {
        Add("click " + std::to_string(e.clickCount));
    }
    void OnPointerEnter(UI::PointerEventData&) override { Add("enter"); }
    void OnPointerExit(UI::PointerEventData&) override { Add("exit"); }
};

// Drags and the wheel: a scroll-view-like handler.
struct Dragger : Behaviour,
                 UI::IInitializePotentialDragHandler,
                 UI::IBeginDragHandler,
                 UI::IDragHandler,
                 UI::IEndDragHandler,
                 UI::IScrollHandler {
    Journal* journal = nullptr;
    bool dragAtOnce = false;  // clears useDragThreshold, as a slider does
    void Add(const std::string& what) {
        if (journal) journal->push_back(gameObject()->name() + ":" + what);
    }
    void OnInitializePotentialDrag(UI::PointerEventData& e) override {
        Add("init");
        if (dragAtOnce) e.useDragThreshold = false;
    }
    void OnBeginDrag(UI::PointerEventData& e) override {
        Add("begin from " + Num(e.pressPosition.x) + "," + Num(e.pressPosition.y));
    }
    void OnDrag(UI::PointerEventData& e) override { Add("drag " + Num(e.delta.x)); }
    void OnEndDrag(UI::PointerEventData&) override { Add("end"); }
    void OnScroll(UI::PointerEventData& e) override { Add("scroll " + Num(e.scrollDelta.y)); }
};

inline RectTransform* RectOf(GameObject* g) {
    return dynamic_cast<RectTransform*>(g->transform());
}

// An object whose rectangle is `r` in its parent's rectangle (from its lower left), with a
// plain Image unless `image` is false.
inline GameObject* Box(const std::string& name, GameObject* parent, Rect r, bool image = true) {
    GameObject* g = GameObject::Create(name, GameObject::TransformKind::Rect);
    if (parent) g->transform()->SetParent(parent->transform(), false);
    RectTransform* rt = RectOf(g);
    rt->SetAnchorMin(Vector2(0, 0));
    rt->SetAnchorMax(Vector2(0, 0));
    rt->SetPivot(Vector2(0, 0));
    rt->SetAnchoredPosition(Vector2(r.x, r.y));
    rt->SetSizeDelta(Vector2(r.width, r.height));
    if (image) g->AddComponent<UI::Image>();
    return g;
}

inline GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* g = GameObject::Create(name, GameObject::TransformKind::Rect);
    g->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return g;
}

}  // namespace Engine::UiTesting
