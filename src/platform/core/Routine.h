#pragma once
// Routine: a C++20 coroutine that the engine resumes on later frames.
//
//   Engine::Routine Blink() {
//       co_await Engine::Seconds{0.5f};   // scaled time
//       co_await Engine::NextFrame{};     // after Update of the next frame
//       co_await Engine::EndOfFrame{};    // after rendering (screen capture is valid there)
//       co_await Engine::Until{[&] { return ready; }};
//       co_await *request;                 // an AsyncOperation
//       co_await OtherRoutine();           // runs it, resumes here when it ends
//   }
//
// Routines are started with Behaviour::StartCoroutine, which runs them at once up to their first
// wait. A wait that begins in a frame is never over in that same frame's routine phase; only
// EndOfFrame can end later in the frame it began. A stopped routine never resumes.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace Engine {

using CoroutineId = std::uint64_t;

class AsyncOperation;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until, Async, Child };
    Kind kind = Kind::None;
    double until = 0;  // time or real time to reach
    std::function<bool()> predicate;
    const AsyncOperation* operation = nullptr;
    int frame = 0;            // frame in which the wait began
    bool inEndPhase = false;  // the wait began during the end-of-frame phase
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;   // routine awaited by this one
        std::coroutine_handle<promise_type> parent;  // routine awaiting this one

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto parent = h.promise().parent;
                if (parent) {
                    parent.promise().child = {};
                    parent.promise().wait = {};
                    return parent;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a routine runs it; the awaiting routine resumes when it has ended.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Wait awaitables. Each records its wait in the awaiting routine's promise.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Scaled seconds (Time::time).
struct Seconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Unscaled seconds (Time::realtimeSinceStartup).
struct SecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Until the predicate holds, tested once a frame after Update.
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace Engine
