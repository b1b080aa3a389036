/*
 * Recomputes the marker positions from the camera and the screen at the start and on every late
 * update, then writes them to those markers that are set. Both callbacks go through Place, which
 * reads its inputs afresh, so a resized screen or a changed camera size takes effect at the next
 * call.
 */
#include "ui/GUI_RootPoint.h"

#include "platform/input/Input.h"

namespace Project::UI {

void GUI_RootPoint::Start() {
    Place();
}

void GUI_RootPoint::LateUpdate() {
    Place();
}

void GUI_RootPoint::Place() {
    if (!_camera) return;
    const float h = _camera->orthographicSize;
    _orthographicSize = h;
    _screenHeight = float(Engine::Screen::height());
    _screenWidth = float(Engine::Screen::width());
    // A screen height of 0 gives w = 0 instead of a division by zero. At 1920 × 1080 with h = 5, w
    // = 1920 / 1080 × 5 ≈ 8.89.
    const float w = _screenHeight > 0 ? _screenWidth / _screenHeight * h : 0;
    constexpr float kDepth = 2;
    rootGuiElements& e = RootGuiElements;
    e.Top_Left = {-w, h, kDepth};
    e.Top_Right = {w, h, kDepth};
    e.Down_Left = {-w, -h, kDepth};
    e.Down_Right = {w, -h, kDepth};
    e.Top_Center = {0, h, kDepth};
    e.Down_Center = {0, -h, kDepth};
    e.Rigth_Center = {-w, 0, kDepth};
    e.Left_Center = {w, 0, kDepth};
    // The pairs hold copies of the positions, so the table has to be built after the assignments
    // above.
    const std::pair<Engine::Ref<Engine::Transform>*, Engine::Vector3> markers[] = {
        {&e.Point_Top_Left, e.Top_Left},         {&e.Point_Top_Right, e.Top_Right},
        {&e.Point_Down_Left, e.Down_Left},       {&e.Point_Down_Right, e.Down_Right},
        {&e.Point_Top_Center, e.Top_Center},     {&e.Point_Down_Center, e.Down_Center},
        {&e.Point_Rigth_Center, e.Rigth_Center}, {&e.Point_Left_Center, e.Left_Center},
    };
    for (const auto& [marker, position] : markers)
        if (*marker) (*marker)->SetLocalPosition(position);
}

}  // namespace Project::UI
