#pragma once
// SetCanvasBounds: keeps `panel` inside the screen's safe area (the part no notch or rounded
// corner covers). Every frame in which the safe area or the canvas's size differs from what it
// last applied, it sets the panel's anchors to the safe area's fractions of the screen. When
// something covers the top of the screen, the panel reaches 94 canvas units beyond the safe area
// both below and above it (its upper anchor may then pass 1), so its backdrop still runs under
// the notch. An unchanged frame changes nothing.
#include "platform/core/Behaviour.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace Project::UI {

class SetCanvasBounds : public Engine::Behaviour {
public:
    template <class V>
    void Reflect(V& v) {
        v.Field("panel", _panel);
        v.Field("canvasRectTransform", _canvasRectTransform);
    }

protected:
    void Update() override;

private:
    void ApplySafeArea(const Engine::Rect& area, Engine::Vector2 canvasSize);

    Engine::Ref<Engine::RectTransform> _panel;
    Engine::Ref<Engine::RectTransform> _canvasRectTransform;
    Engine::Rect _lastSafeArea{0, 0, 0, 0};
    Engine::Vector2 _lastCanvasSizeDelta{0, 0};
};

}  // namespace Project::UI
