#pragma once
// WindowLoop: the frame loop of a window, which draws only when something changed.
//
// Every frame runs the runtime's logic; it renders only when a redraw was asked for (see
// Runtime's drawing on demand). Between frames the loop sleeps out the rest of a frame (60 Hz, or
// the app's target rate) while anything moves, has just moved, a routine waits for the next frame
// or sound is playing (it is mixed frame by frame), or assets that references deferred wait to
// load (after each frame, for up to half a frame's period); otherwise it waits
// for the window's events, waking early for the next routine's timer and at a slow tick that
// keeps Update-only behaviours running (a change they make is drawn at that tick). A hidden
// window only ticks slowly.
//
// The clock and the waiting are the loop's one seam: SDL's in the app, a scripted one in tests.
#include "platform/core/Runtime.h"

namespace Engine {

class LoopClock {
public:
    virtual ~LoopClock() = default;
    // Seconds on a steady clock.
    virtual double Now() = 0;
    // Waits `seconds`; with `untilEvent`, returns as soon as a window event is waiting.
    virtual void Wait(double seconds, bool untilEvent) = 0;
};

class WindowLoop {
public:
    static constexpr double kFramePeriod = 1.0 / 60.0;
    // Logic ticks of a still window.
    static constexpr double kIdleTick = 0.1;
    // Frames kept at full rate after the last drawn one, for replies a frame or two late.
    static constexpr int kLingerFrames = 15;
    // The share of a frame's period that deferred assets may load in after each frame.
    static constexpr double kLoadShare = 0.5;

    WindowLoop(Runtime& runtime, LoopClock& clock) : runtime_(runtime), clock_(clock) {}

    // Runs one frame, then waits until the next one is due.
    void Step();
    // The length of a frame while anything moves; not above 0 keeps the default.
    void SetFramePeriod(double seconds) { framePeriod_ = seconds > 0 ? seconds : kFramePeriod; }

private:
    Runtime& runtime_;
    LoopClock& clock_;
    double framePeriod_ = kFramePeriod;
    double last_ = -1;
    int sinceDrawn_ = 0;
};

}  // namespace Engine
