/*
 * Marks are parked as pending and turned into stderr lines by FramePresented, so a printed time
 * belongs to the present that follows the mark and not to the call itself. The static marks find
 * the timing object through the current runtime and return quietly when there is no runtime or no
 * such service.
 */
#include "platform/device/StartupTiming.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Runtime.h"

namespace Engine {

void StartupTiming::MarkSettled() {
    if (!Runtime::HasCurrent()) return;
    StartupTiming* timing = Runtime::Current().Service<StartupTiming>();
    if (timing && !timing->settled_) timing->settledPending_ = true;
}

void StartupTiming::MarkShown(const std::string& what) {
    if (!Runtime::HasCurrent()) return;
    StartupTiming* timing = Runtime::Current().Service<StartupTiming>();
    if (!timing) return;
    // Both lists are searched, so a name is refused while it waits and also after it was printed,
    // which lets a caller mark it on every frame.
    for (const auto* list : {&timing->shown_, &timing->shownPending_})
        if (std::find(list->begin(), list->end(), what) != list->end()) return;
    timing->shownPending_.push_back(what);
}

double StartupTiming::Milliseconds() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
        .count();
}

void StartupTiming::WindowShown() {
    std::fprintf(stderr, "timing: window shown %.1f ms\n", Milliseconds());
}

void StartupTiming::FramePresented() {
    ++frames_;
    if (frames_ == 1) std::fprintf(stderr, "timing: first frame %.1f ms\n", Milliseconds());
    if (settledPending_) {
        settledPending_ = false;
        settled_ = true;
        std::fprintf(stderr, "timing: settled %.1f ms frame %d\n", Milliseconds(), frames_);
    }
    for (const std::string& what : shownPending_)
        std::fprintf(stderr, "timing: %s %.1f ms\n", what.c_str(), Milliseconds());
    // Printed names move to shown_ before the pending list is cleared; without this the next mark
    // of the same name would print again.
    shown_.insert(shown_.end(), shownPending_.begin(), shownPending_.end());
    shownPending_.clear();
}

}  // namespace Engine
