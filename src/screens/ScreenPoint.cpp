/*
 * Reads and sets a place in screen pixels by one of two routes, chosen by a cast: a RectTransform
 * goes through its rectangle's own space, another Transform through its world position.
 */
#include "screens/ScreenPoint.h"

#include "platform/core/RectTransform.h"

namespace Project::UI {

Engine::Vector2 ScreenPointOf(const Engine::Transform& object) {
    if (const auto* rect = dynamic_cast<const Engine::RectTransform*>(&object)) {
        const Engine::Vector3 p = rect->rectToScreenMatrix().MultiplyPoint(Engine::Vector3::zero());
        return {p.x, p.y};
    }
    const Engine::Vector3 p = object.position();
    return {p.x, p.y};
}

void MoveToScreenPoint(Engine::Transform& object, Engine::Vector2 screen) {
    auto* rect = dynamic_cast<Engine::RectTransform*>(&object);
    if (!rect) {
        object.SetPosition(Engine::Vector3(screen.x, screen.y, object.position().z));
        return;
    }
    // The pivot is the origin of the rectangle's own space, which the anchored position moves.
    Engine::Vector2 local;
    if (!rect->ScreenPointToLocalPoint(screen, &local)) return;
    const Engine::Vector3 scale = rect->localScale();
    // The offset comes in the rectangle's own units, the anchored position in its parent's, so it
    // is scaled: a local x of 10 at scale 2 moves it by 20.
    const Engine::Vector2 step(local.x * scale.x, local.y * scale.y);
    rect->SetAnchoredPosition(rect->anchoredPosition() + step);
}

}  // namespace Project::UI
