#pragma once
// Slider: a value between minValue and maxValue, chosen along a track. `fillRect` stretches from
// the track's start to the value and `handleRect` sits at the value; both are placed by their
// anchors (along the slider's axis only; the other axis is left as authored, and spans the track
// after a change of axis) inside their parents, the track's fill and handle areas. A press on the
// track jumps the value to the pressed point; a press on the handle takes hold of it where it was
// pressed; dragging moves the value with the pointer. The direction says which end is minValue:
// LeftToRight has it on the left.
//
// The pointer moves it with the left button or a finger while it is interactable, from the press
// on: a slider drags at once, without waiting for the drag threshold.
//
// Every change of the value raises `onValueChanged` with the new value, whether by the pointer or
// from code; SetValueWithoutNotify sets it silently. Values are clamped (and rounded with
// wholeNumbers) as SliderRange says; changing the range clamps the value again. Its bindings for
// the replay and state tools are onValueChanged's persistent calls.
//
// Scene fields: those of Selectable, "fillRect" and "handleRect" ("@Path"), "direction" (0
// LeftToRight, 1 RightToLeft, 2 BottomToTop, 3 TopToBottom), "minValue", "maxValue",
// "wholeNumbers", "value" and "onValueChanged", a list of calls (SceneEvent.h; "dynamic" passes
// the new value to a method taking a float).
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SliderRange.h"

namespace Engine::UI {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    SceneEvent<float> onValueChanged;

    RectTransform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* rect);

    float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value's place along the track, 0 at minValue and 1 at maxValue.
    float normalizedValue() const { return range().Normalized(value_); }
    void SetNormalizedValue(float normalized) { SetValue(range().FromNormalized(normalized)); }

    float minValue() const { return range_.minValue; }
    void SetMinValue(float v);
    float maxValue() const { return range_.maxValue; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return range_.wholeNumbers; }
    void SetWholeNumbers(bool whole);
    const SliderRange& range() const { return range_; }
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection direction);

    // Places the fill and the handle for the current value.
    void UpdateVisuals();

    // The normalized value under a screen point, from the handle's area (or the fill's without a
    // handle); false when the slider has neither or the area is edge-on.
    bool NormalizedAtScreenPoint(Vector2 screenPoint, float* normalized) const;

    std::vector<ControlBinding> ControlBindings() const override;
    void OnPointerDown(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

    template <class V>
    void Reflect(V& v) {
        Selectable::Reflect(v);
        v.Field("fillRect", fillRect_);
        v.Field("handleRect", handleRect_);
        v.Field("direction", direction_);
        v.Field("minValue", range_.minValue);
        v.Field("maxValue", range_.maxValue);
        v.Field("wholeNumbers", range_.wholeNumbers);
        v.Field("value", value_);
        v.Field("onValueChanged", onValueChanged);
    }
    template <class M>
    static void Methods(M& m) {
        m.Method("SetValue", &Slider::SetValue);
    }

protected:
    void OnEnable() override;

private:
    int axis() const;
    bool reversed() const;
    void Set(float value, bool sendCallback);
    bool TakesPointer(const PointerEventData& event) const;
    void FollowPointer(Vector2 screenPoint);

    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    SliderRange range_;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    float value_ = 0;
    // Where on the handle the press took hold, as a share of the track.
    float grabOffset_ = 0;
};

}  // namespace Engine::UI
