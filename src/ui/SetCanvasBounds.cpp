#include "ui/SetCanvasBounds.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace Project::UI {

namespace {

// The margin kept beyond the safe area when the top of the screen is covered.
constexpr float kNotchMargin = 94;

}  // namespace

void SetCanvasBounds::Update() {
    if (!_panel || !_canvasRectTransform) return;
    // The canvas follows the screen in its LateUpdate; bring it along now so that a turned
    // screen is handled in the frame it turned.
    if (auto* canvas = _canvasRectTransform->gameObject()->GetComponent<Engine::Canvas>())
        canvas->UpdateLayout();
    const Engine::Rect area = Engine::Screen::safeArea();
    const Engine::Vector2 canvasSize = _canvasRectTransform->sizeDelta();
    if (area == _lastSafeArea && (canvasSize - _lastCanvasSizeDelta).sqrMagnitude() < 1e-10f)
        return;
    ApplySafeArea(area, canvasSize);
}

void SetCanvasBounds::ApplySafeArea(const Engine::Rect& area, Engine::Vector2 canvasSize) {
    const float screenWidth = float(Engine::Screen::width());
    const float screenHeight = float(Engine::Screen::height());
    if (screenWidth <= 0 || screenHeight <= 0) return;
    float bottom = area.y;
    float top = area.y + area.height;
    if (top < screenHeight && canvasSize.y > 0) {
        // 94 canvas units in pixels.
        const float margin = kNotchMargin / (canvasSize.y / screenHeight);
        bottom -= margin;
        top += margin;
    }
    _panel->SetAnchorMin({area.x / screenWidth, bottom / screenHeight});
    _panel->SetAnchorMax({(area.x + area.width) / screenWidth, top / screenHeight});
    _lastSafeArea = area;
    _lastCanvasSizeDelta = canvasSize;
}

}  // namespace Project::UI
