/*
 * Keeps a value within a range and mirrors it in the anchors of a fill and a handle. Pointer input
 * runs from screen point to a share of the track, then to a value through Set, the same path that
 * calls from code take; Set clamps, redraws and notifies only on a real change. Range and
 * direction setters redraw once more themselves, because the value's place can move while the
 * value stays the same.
 */
#include "platform/ui/Slider.h"

#include "platform/math/Mathf.h"
#include "platform/ui/ControlBindings.h"

namespace Engine::UI {

void Slider::SetFillRect(RectTransform* rect) {
    // The former fill keeps the anchors it last had; only the new one is placed from now on.
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::SetMinValue(float v) {
    if (v == range_.minValue) return;
    range_.minValue = v;
    Set(value_, true);
    // Needed even when Set finds nothing to change: raising the minimum from 0 to 5 with the value
    // at 5 keeps the value but moves its place to 0.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (v == range_.maxValue) return;
    range_.maxValue = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == range_.wholeNumbers) return;
    range_.wholeNumbers = whole;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
    if (direction == direction_) return;
    const int oldAxis = axis();
    direction_ = direction;
    if (axis() != oldAxis) {
        // Across the new axis the fill and the handle span the track's thickness.
        for (RectTransform* r : {fillRect_.get(), handleRect_.get()}) {
            if (!r) continue;
            Vector2 lo = r->anchorMin(), hi = r->anchorMax();
            // Only the old axis is reset here; UpdateVisuals then overwrites the anchors along the
            // new one. The value is unchanged, so no callback is raised.
            lo[oldAxis] = 0;
            hi[oldAxis] = 1;
            r->SetAnchorMin(lo);
            r->SetAnchorMax(hi);
        }
    }
    UpdateVisuals();
}

int Slider::axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft
               ? 0
               : 1;
}

bool Slider::reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

void Slider::OnEnable() {
    // Stored directly rather than through Set, so bringing a loaded value into range raises no
    // onValueChanged.
    Selectable::OnEnable();
    // A value read from a file may lie outside its range.
    value_ = range_.Clamp(value_);
    UpdateVisuals();
}

void Slider::Set(float value, bool sendCallback) {
    const float clamped = range_.Clamp(value);
    // Compared after clamping, so asking for 12 when the value is already at a maximum of 10 does
    // nothing. The value is stored before the callback, so listeners read the new one.
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // At n = 0.25 the fill spans 0..0.25, or 0.75..1 when reversed, growing from the end that
        // holds minValue. The handle's two anchors meet at 0.25 or 0.75.
        lo[a] = reversed() ? 1 - n : 0;
        hi[a] = reversed() ? 1 : n;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[a] = hi[a] = reversed() ? 1 - n : n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

bool Slider::NormalizedAtScreenPoint(Vector2 screenPoint, float* normalized) const {
    const RectTransform* handle = handleRect_.get();
    const RectTransform* fill = fillRect_.get();
    // A handle takes precedence: if its parent is unusable the fill is not tried.
    const Transform* areaTransform = handle ? handle->parent() : fill ? fill->parent() : nullptr;
    const auto* area = dynamic_cast<const RectTransform*>(areaTransform);
    if (!area) return false;
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(screenPoint, &local)) return false;
    const Rect r = area->rect();
    const int a = axis();
    const float length = a == 0 ? r.width : r.height;
    if (length <= 0) return false;
    // On a track 200 long starting at -100, a local 50 gives 150 / 200 = 0.75, or 0.25 when
    // reversed. Points beyond the ends count as the ends.
    const float t = Mathf::Clamp01((local[a] - r.min()[a]) / length);
    *normalized = reversed() ? 1 - t : t;
    return true;
}

std::vector<ControlBinding> Slider::ControlBindings() const {
    return ControlBindingsOf(onValueChanged);
}

bool Slider::TakesPointer(const PointerEventData& event) const {
    return event.button == PointerButton::Left && isActiveAndEnabled() && IsInteractable();
}

void Slider::OnPointerDown(PointerEventData& event) {
    // Called before the check so that the base tracks the press even when the slider does not take
    // it.
    Selectable::OnPointerDown(event);
    if (!TakesPointer(event)) return;
    grabOffset_ = 0;
    // A press on the handle holds it where it was taken, so the value does not jump.
    const RectTransform* handle = handleRect_.get();
    float at = 0;
    if (handle && handle->gameObject()->activeInHierarchy() &&
        handle->ContainsScreenPoint(event.position) && NormalizedAtScreenPoint(event.position, &at))
        grabOffset_ = at - normalizedValue();
    FollowPointer(event.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& event) {
    event.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& event) {
    // Checked on each move, so a slider disabled in mid-drag stops following.
    if (!TakesPointer(event)) return;
    FollowPointer(event.position);
}

void Slider::FollowPointer(Vector2 screenPoint) {
    float at = 0;
    if (!NormalizedAtScreenPoint(screenPoint, &at)) return;
    // The difference may fall outside 0..1 near the ends; Set clamps the resulting value.
    SetNormalizedValue(at - grabOffset_);
}

}  // namespace Engine::UI
