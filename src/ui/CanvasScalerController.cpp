/*
 * Awake reports a missing scaler, and Start then quietly does nothing without one.
 */
#include "ui/CanvasScalerController.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasScaler.h"

namespace Project::UI {

void CanvasScalerController::Awake() {
    if (!GetComponent<Engine::CanvasScaler>())
        Engine::Debug::LogError("CanvasScalerController on " + gameObject()->name() +
                                " needs a CanvasScaler on the same object");
}

void CanvasScalerController::Start() {
    auto* scaler = GetComponent<Engine::CanvasScaler>();
    if (!scaler || Engine::Screen::width() <= 0) return;
    // Dividing as floats keeps the fraction: 2340 by 1080 gives about 2.17 and switches, 1920 by
    // 1080 gives 1.78 and does not.
    if (float(Engine::Screen::height()) / float(Engine::Screen::width()) >= 2)
        scaler->matchWidthOrHeight = 0;
}

}  // namespace Project::UI
