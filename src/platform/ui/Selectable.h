#pragma once
// Selectable: the base of pressable widgets (Button; Toggle and Slider build on it). It tracks
// the pointer — normal, highlighted while a pointer is over it, pressed while one is down on it,
// disabled while it cannot be used — and shows that state by its transition:
//   - ColorTint: the target graphic's colour, as authored, multiplied by the state's colour of
//     `colors` (times colorMultiplier);
//   - SpriteSwap: the target Image shows the state's sprite of `spriteState` (its own sprite
//     where the state names none);
//   - None: nothing changes.
// It is interactable when `interactable` is set and every canvas group above lets it
// (CanvasGroup::EffectOn). A Selectable is a Control: tools see its rectangle (while it is
// active, under an enabled canvas, not faded out by its groups and on screen; a transparent hit
// area still counts) and whether it takes presses; it binds nothing itself (ControlBindings is
// empty; Button lists its onClick).
//
// A subclass (Toggle, Slider) that overrides a pointer handler, Awake, OnEnable, OnDisable or
// LateUpdate calls Selectable's from it.
//
// A subclass (Toggle, Slider) that overrides a pointer handler, Awake, OnEnable, OnDisable or
// LateUpdate calls Selectable's from it.
//
// Scene fields: "interactable", "transition" (0 None, 1 ColorTint, 2 SpriteSwap),
// "targetGraphic" ("@Path", defaults to a Graphic on the same object), "colors" {normalColor,
// highlightedColor, pressedColor, disabledColor, colorMultiplier}, "spriteState"
// {highlightedSprite, pressedSprite, disabledSprite}.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI {

enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;

    template <class V>
    void Reflect(V& v) {
        v.Field("normalColor", normalColor);
        v.Field("highlightedColor", highlightedColor);
        v.Field("pressedColor", pressedColor);
        v.Field("disabledColor", disabledColor);
        v.Field("colorMultiplier", colorMultiplier);
    }
};

struct SpriteState {
    std::string highlightedSprite;
    std::string pressedSprite;
    std::string disabledSprite;

    template <class V>
    void Reflect(V& v) {
        v.Field("highlightedSprite", highlightedSprite);
        v.Field("pressedSprite", pressedSprite);
        v.Field("disabledSprite", disabledSprite);
    }
};

class Selectable : public Behaviour,
                   public Control,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Ref<Graphic> targetGraphic;

    // `interactable` and every canvas group above allowing it.
    bool IsInteractable() const;
    // The state as of the last pointer event or frame.
    SelectionState currentState() const { return state_; }
    // Shows the current state on the target now (the frame does it in LateUpdate).
    void RefreshState();

    // Control.
    std::vector<ControlBinding> ControlBindings() const override { return {}; }
    bool ControlScreenRect(Rect* rect) const override;
    // A switched-off or inactive selectable takes no press either.
    bool ControlInteractable() const override { return isActiveAndEnabled() && IsInteractable(); }

    // Pointer handlers.
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;

    template <class V>
    void Reflect(V& v) {
        v.Field("interactable", interactable);
        v.Field("transition", transition);
        v.Field("targetGraphic", targetGraphic);
        v.Field("colors", colors);
        v.Field("spriteState", spriteState);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool pressed() const { return !pressedBy_.empty(); }
    bool hovered() const { return !hoveredBy_.empty(); }

private:
    SelectionState Evaluate() const;
    void Apply(SelectionState state);
    void Restore();
    Graphic* Target() const;

    SelectionState state_ = SelectionState::Normal;
    std::vector<int> pressedBy_, hoveredBy_;  // pointer ids
    // The target as authored, captured before the first transition changes it.
    Ref<Graphic> captured_;
    Color baseColor_{1, 1, 1, 1};
    std::string baseSprite_;
    bool applied_ = false;
};

}  // namespace Engine::UI
