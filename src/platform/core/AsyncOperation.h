#pragma once
// AsyncOperation: work that completes on a later frame (a web request, a scene load). A routine
// can `co_await` one; it resumes in the first frame after the operation reports done.
#include "platform/core/Routine.h"

namespace Engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const { return done_; }
    virtual float progress() const { return done_ ? 1.0f : progress_; }

    bool await_ready() const noexcept { return isDone(); }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

protected:
    void SetProgress(float p) { progress_ = p; }
    void Complete() { done_ = true; }

private:
    bool done_ = false;
    float progress_ = 0;
};

}  // namespace Engine
