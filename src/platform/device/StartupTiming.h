#pragma once
// StartupTiming: what --report-timing prints, one line on stderr for each step of a launch, in
// milliseconds since the app host started (scripts/measure-startup reads them):
//     timing: window shown 64.2 ms          the window exists and is mapped (not when headless)
//     timing: first frame 233.0 ms          the first frame was presented
//     timing: settled 480.5 ms frame 31     the first frame presented after the app said that
//                                           its start-up loads are done
//     timing: lobby shown 2410.0 ms         the first frame presented after the app marked
//                                           something it names as on screen (once a name)
// For a run with the flag the app host makes one first thing and sets it as a service of the
// run's runtime; without it the marks do nothing.
//
//     StartupTiming::MarkSettled();   // the app, once what it loads at start is in place
//     StartupTiming::MarkShown("lobby shown");   // each frame it is on screen, or once
#include <chrono>
#include <string>
#include <vector>

namespace Engine {

class StartupTiming {
public:
    // Marks the next presented frame as the settled one; later calls do nothing.
    static void MarkSettled();
    // Names the next presented frame `what`; later calls with the same name do nothing.
    static void MarkShown(const std::string& what);

    void WindowShown();
    // Called after each present.
    void FramePresented();

private:
    double Milliseconds() const;

    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    int frames_ = 0;
    bool settledPending_ = false, settled_ = false;
    std::vector<std::string> shownPending_, shown_;
};

}  // namespace Engine
