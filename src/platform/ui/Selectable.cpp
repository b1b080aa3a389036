/*
 * Derives one visual state from the interactable flags and the pointers now over or down on the
 * widget, then paints it on a target graphic. Pointer handlers update the id lists and refresh at
 * once; LateUpdate refreshes every frame as well, because flags, groups and colours can change
 * without an event. Apply works from the target's authored colour and sprite, captured before its
 * first change, so effects never compound, and Restore puts those back when the target changes or
 * the widget is disabled.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Runtime.h"
#include "platform/core/ScreenState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace Engine::UI {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::EffectOn(gameObject()).interactable;
}

Graphic* Selectable::Target() const {
    return targetGraphic.get();
}

void Selectable::Awake() {
    // An authored target wins; the search of this object runs only when none is set.
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
    if (Runtime::HasCurrent()) EventSystem::Install(Runtime::Current());
}

void Selectable::OnEnable() {
    RefreshState();
}

void Selectable::OnDisable() {
    // Pointers held from before would otherwise show the widget as pressed or highlighted when it
    // is enabled again.
    pressedBy_.clear();
    hoveredBy_.clear();
    Restore();
}

void Selectable::LateUpdate() {
    RefreshState();
}

// The order is the priority: a pointer that is down is usually also over the widget, so pressed is
// tested before hovered, and disabled hides both.
Selectable::SelectionState Selectable::Evaluate() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed()) return SelectionState::Pressed;
    if (hovered()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState() {
    Apply(Evaluate());
}

void Selectable::Restore() {
    Graphic* g = captured_.get();
    // applied_ guards the base values: without a capture in force they do not belong to this
    // graphic.
    if (!g || !applied_) return;
    g->color = baseColor_;
    if (auto* image = dynamic_cast<Image*>(g)) image->sprite = baseSprite_;
    applied_ = false;
}

void Selectable::Apply(SelectionState state) {
    state_ = state;
    Graphic* g = Target();
    // The old target gets its authored look back before the new one is captured. applied_ is
    // cleared again here because Restore returns early when the old graphic is gone.
    if (g != captured_.get()) {
        Restore();
        captured_ = Ref<Graphic>(g);
        applied_ = false;
    }
    if (!g) return;
    // Captured once per target. Until Restore, a colour or sprite that other code sets on the
    // graphic is replaced at the next refresh.
    if (!applied_) {
        baseColor_ = g->color;
        if (auto* image = dynamic_cast<Image*>(g)) baseSprite_ = image->sprite;
        applied_ = true;
    }
    // These defaults stand for the authored look, so changing `transition` at run time also undoes
    // the previous effect.
    Color tint{1, 1, 1, 1};
    std::string sprite = baseSprite_;
    switch (transition) {
        case Transition::None:
            break;
        case Transition::ColorTint: {
            const Color c = state == SelectionState::Disabled      ? colors.disabledColor
                            : state == SelectionState::Pressed     ? colors.pressedColor
                            : state == SelectionState::Highlighted ? colors.highlightedColor
                                                                   : colors.normalColor;
            tint = c * colors.colorMultiplier;
            // Only alpha is capped: a multiplier of 2 turns a pressed colour of 0.78 with alpha 1
            // into 1.56 with alpha 1.
            tint.a = std::min(1.0f, tint.a);
            break;
        }
        case Transition::SpriteSwap: {
            const std::string& s = state == SelectionState::Disabled  ? spriteState.disabledSprite
                                   : state == SelectionState::Pressed ? spriteState.pressedSprite
                                   : state == SelectionState::Highlighted
                                       ? spriteState.highlightedSprite
                                       : baseSprite_;
            if (!s.empty()) sprite = s;
            break;
        }
    }
    const Color color = baseColor_ * tint;
    // Assign only on change: the canvas rebuilds what changed.
    if (!(g->color == color)) g->color = color;
    if (auto* image = dynamic_cast<Image*>(g); image && image->sprite != sprite)
        image->sprite = sprite;
}

// Writes `rect` only on success, and accepts null from callers that just want the answer. A partly
// visible control counts as on screen; without a ScreenState service that test is skipped.
bool Selectable::ControlScreenRect(Rect* rect) const {
    if (!isActiveAndEnabled()) return false;
    auto* rt = dynamic_cast<RectTransform*>(transform());
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!rt || !canvas || !canvas->isActiveAndEnabled()) return false;
    if (CanvasGroup::EffectOn(gameObject()).alpha <= 0) return false;
    const Rect r = rt->WorldRect();
    const ScreenState* screen =
        Runtime::HasCurrent() ? Runtime::Current().Service<ScreenState>() : nullptr;
    if (screen && !r.Overlaps(Rect(0, 0, float(screen->width), float(screen->height))))
        return false;
    if (r.width <= 0 || r.height <= 0) return false;
    if (rect) *rect = r;
    return true;
}

void Selectable::OnPointerDown(PointerEventData& event) {
    if (event.button != PointerButton::Left) return;
    // Ids are kept once each, so with two fingers down the widget stays pressed until both lift. A
    // press is recorded even while disabled, since Evaluate decides what shows.
    if (std::find(pressedBy_.begin(), pressedBy_.end(), event.pointerId) == pressedBy_.end())
        pressedBy_.push_back(event.pointerId);
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& event) {
    if (event.button != PointerButton::Left) return;
    std::erase(pressedBy_, event.pointerId);
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData& event) {
    if (std::find(hoveredBy_.begin(), hoveredBy_.end(), event.pointerId) == hoveredBy_.end())
        hoveredBy_.push_back(event.pointerId);
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData& event) {
    std::erase(hoveredBy_, event.pointerId);
    RefreshState();
}

}  // namespace Engine::UI
