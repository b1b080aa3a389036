/*
 * Stretches the object from the safe area's upper edge to the top of the screen through its
 * anchors, so the canvas's size never enters the calculation.
 */
#include "ui/showcase/NotchShade.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/input/Input.h"

namespace Project::UI::Showcase {

void NotchShade::Update() {
    const Engine::Rect area = Engine::Screen::safeArea();
    const int height = Engine::Screen::height();
    if (area == _lastSafeArea && height == _lastHeight) return;
    auto* rect = dynamic_cast<Engine::RectTransform*>(gameObject()->transform());
    // Returning before the cached values are updated makes the next frame try again.
    if (!rect || height <= 0) return;
    // A safe area ending at 2300 on a screen 2400 high gives about 0.958.
    const float top = std::clamp((area.y + area.height) / float(height), 0.0f, 1.0f);
    rect->SetAnchorMin({0, top});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    _lastSafeArea = area;
    _lastHeight = height;
}

}  // namespace Project::UI::Showcase
