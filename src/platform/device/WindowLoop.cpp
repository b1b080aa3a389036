#include "platform/device/WindowLoop.h"

#include <algorithm>

#include "platform/core/Resources.h"

namespace Engine {

void WindowLoop::Step() {
    const double start = clock_.Now();
    runtime_.Frame(last_ < 0 ? framePeriod_ : start - last_);
    last_ = start;
    sinceDrawn_ = runtime_.lastFrameDrew() ? 0 : sinceDrawn_ + 1;
    // Assets that references wait for load after the frame, for up to a share of a frame's
    // period, and one at least, so that slow frames still get them.
    DeferredAssets& deferred = runtime_.resources().deferred();
    const double loading = clock_.Now();
    if (deferred.LoadNext())
        while (clock_.Now() - loading < framePeriod_ * kLoadShare && deferred.LoadNext()) {
        }

    const double spent = clock_.Now() - start;
    const double wake = runtime_.coroutines().NextWake(runtime_.time());
    if (runtime_.hidden()) {
        clock_.Wait(std::max(0.0, kIdleTick - spent), true);
        return;
    }
    const bool moving = runtime_.redrawRequested() || runtime_.fullRateRequested() ||
                        sinceDrawn_ < kLingerFrames || wake <= 0 || !deferred.isDone();
    if (moving)
        clock_.Wait(std::max(0.0, framePeriod_ - spent), false);
    else
        clock_.Wait(std::max(0.0, std::min(kIdleTick, wake) - spent), true);
}

}  // namespace Engine
