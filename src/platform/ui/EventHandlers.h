#pragma once
// The interfaces a component derives from to receive pointer events from the EventSystem. An
// event goes to the first object, walking up from the top graphic under the pointer, that has
// an enabled component implementing the handler (FindHandler), so a press on a button's label
// reaches the button. Every call gets the pointer's PointerEventData.
//
// Order for one press: InitializePotentialDrag and PointerDown at the press; once the pointer
// has moved past the drag threshold, BeginDrag then Drag every frame it moves; at the release
// PointerUp, then Click if it lifted over the object that took the down and no drag began, then
// EndDrag if one did. Enter and Exit follow the object the pointer is over (a touch enters at
// its press and exits at its release); Scroll goes to the handler under the mouse.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/PointerEventData.h"

namespace Engine::UI {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};

// The components of `object` implementing H that may take events: live, and enabled if they
// are behaviours, on an object active in the hierarchy.
template <class H>
std::vector<H*> HandlersOn(GameObject* object) {
    std::vector<H*> out;
    if (!object || !object->activeInHierarchy()) return out;
    for (Component* c : object->components()) {
        auto* h = dynamic_cast<H*>(c);
        if (!h) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled()) continue;
        out.push_back(h);
    }
    return out;
}

// The object at or above `start` with a handler of H, null if none: where H's event goes.
template <class H>
GameObject* FindHandler(GameObject* start) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
        if (!HandlersOn<H>(t->gameObject()).empty()) return t->gameObject();
    return nullptr;
}

// Calls `call` on every H of `object`, skipping any that an earlier call destroyed; false when
// it has none.
template <class H, class F>
bool Execute(GameObject* object, F&& call) {
    const std::vector<H*> handlers = HandlersOn<H>(object);
    std::vector<Ref<Component>> alive;
    for (H* h : handlers)
        alive.emplace_back(dynamic_cast<Component*>(h));
    for (size_t i = 0; i < handlers.size(); ++i)
        if (alive[i]) call(*handlers[i]);
    return !handlers.empty();
}

}  // namespace Engine::UI
