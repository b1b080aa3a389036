#pragma once
// CoroutineScheduler: keeps the running routines of every behaviour and resumes each when its
// wait is over, in the two routine phases of the frame.
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Engine {

class Behaviour;
struct TimeState;

class CoroutineScheduler {
public:
    enum class Phase { Update, EndOfFrame };

    CoroutineId Start(Behaviour* owner, Routine routine);
    void Stop(CoroutineId id);
    // Resumes every routine whose wait is over in this phase.
    void Resume(Phase phase, const TimeState& time);
    bool IsRunning(CoroutineId id) const;
    // Unscaled seconds from now until a routine may resume: 0 when one waits for a frame, the
    // shortest wait for time otherwise, and `kPollWait` for conditions and async operations,
    // which only a frame can test. Infinity when none waits.
    double NextWake(const TimeState& time) const;
    static constexpr double kPollWait = 1.0 / 30.0;
    size_t count() const { return records_.size(); }
    // Ends every routine (runtime teardown).
    void Clear();
    bool inEndPhase() const { return inEndPhase_; }

private:
    struct Record {
        CoroutineId id;
        Ref<Behaviour> owner;
        Routine routine;
        bool stopped = false;
        bool running = false;
    };
    static Routine::Handle Leaf(Routine::Handle top);
    static bool Ready(const RoutineWait& wait, Phase phase, const TimeState& time);
    void Run(Record& record, Routine::Handle leaf);
    void Sweep();

    std::vector<std::unique_ptr<Record>> records_;
    CoroutineId nextId_ = 1;
    bool inEndPhase_ = false;
};

}  // namespace Engine
