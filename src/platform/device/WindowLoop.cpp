#include "platform/device/WindowLoop.h"

#include <algorithm>

namespace Engine {

void WindowLoop::Step() {
    const double start = clock_.Now();
    runtime_.Frame(last_ < 0 ? framePeriod_ : start - last_);
    last_ = start;
    sinceDrawn_ = runtime_.lastFrameDrew() ? 0 : sinceDrawn_ + 1;

    const double spent = clock_.Now() - start;
    const double wake = runtime_.coroutines().NextWake(runtime_.time());
    if (runtime_.hidden()) {
        clock_.Wait(std::max(0.0, kIdleTick - spent), true);
        return;
    }
    const bool moving = runtime_.redrawRequested() || runtime_.fullRateRequested() ||
                        sinceDrawn_ < kLingerFrames || wake <= 0;
    if (moving)
        clock_.Wait(std::max(0.0, framePeriod_ - spent), false);
    else
        clock_.Wait(std::max(0.0, std::min(kIdleTick, wake) - spent), true);
}

}  // namespace Engine
