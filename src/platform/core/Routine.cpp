/*
 * Records in a routine's promise what it is waiting for when it suspends, and links a routine to
 * the one it awaits. Each await_suspend has Begin start a fresh record, then adds the detail its
 * kind needs, such as a deadline, predicate or operation.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"

namespace Engine {

namespace {

RoutineWait& Begin(Routine::Handle h, RoutineWait::Kind kind) {
    RoutineWait& wait = h.promise().wait;
    // Clearing everything drops the predicate or operation of the previous wait. Without a current
    // run, frame stays 0 and inEndPhase false.
    wait = {};
    wait.kind = kind;
    if (Runtime::HasCurrent()) {
        Runtime& runtime = Runtime::Current();
        wait.frame = runtime.time().frameCount;
        wait.inEndPhase = runtime.coroutines().inEndPhase();
    }
    return wait;
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing is how the handler learns the exception's type. Nothing escapes, so the
        // routine goes on to its final suspend and an awaiting parent resumes as after a normal
        // end.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("Routine ended by an unknown exception");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    Begin(awaiting, RoutineWait::Kind::Child);
    awaiting.promise().child = handle_;
    // FinalAwaiter follows this link to clear the parent's wait and resume it.
    handle_.promise().parent = awaiting;
    return handle_;  // run the child now; its end resumes `awaiting`
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    Begin(h, RoutineWait::Kind::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    Begin(h, RoutineWait::Kind::EndOfFrame);
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineWait& wait = Begin(h, RoutineWait::Kind::Seconds);
    // Stored as an absolute time: 0.5 seconds begun at time 10 gives 10.5.
    wait.until = (Runtime::HasCurrent() ? Runtime::Current().time().time : 0) + seconds;
}

void SecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    RoutineWait& wait = Begin(h, RoutineWait::Kind::SecondsRealtime);
    wait.until =
        (Runtime::HasCurrent() ? Runtime::Current().time().realtimeSinceStartup : 0) + seconds;
}

void Until::await_suspend(Routine::Handle h) const noexcept {
    // Reached only when await_ready found the predicate false; one that already holds does not
    // suspend.
    RoutineWait& wait = Begin(h, RoutineWait::Kind::Until);
    wait.predicate = predicate;
}

void AsyncOperation::await_suspend(Routine::Handle h) const noexcept {
    RoutineWait& wait = Begin(h, RoutineWait::Kind::Async);
    // Only the address is kept, so the operation must outlive the wait.
    wait.operation = this;
}

}  // namespace Engine
