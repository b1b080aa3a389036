/*
 * Drives coroutines from wait to wait. Start runs a new routine at once up to its first wait;
 * Resume later continues those whose innermost wait is over; both finish with Sweep, which drops
 * stopped and finished records. Since a routine may itself start or stop routines, records are
 * held by pointer, so a Record& outlives growth of records_, and a running flag keeps Sweep off
 * the ones being executed.
 */
#include "platform/core/CoroutineScheduler.h"

#include <algorithm>
#include <limits>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace Engine {

CoroutineId CoroutineScheduler::Start(Behaviour* owner, Routine routine) {
    auto record = std::make_unique<Record>();
    record->id = nextId_++;
    record->owner = Ref<Behaviour>(owner);
    record->routine = std::move(routine);
    Record& r = *record;
    records_.push_back(std::move(record));
    Run(r, r.routine.handle());
    // Copied before Sweep, which frees the record if the routine already finished in its first
    // run.
    CoroutineId id = r.id;
    Sweep();
    return id;
}

// Only marks the record. A routine that stops itself is still running, so this Sweep passes over
// it and a later one removes it. An unknown id changes nothing.
void CoroutineScheduler::Stop(CoroutineId id) {
    for (auto& r : records_)
        if (r->id == id) r->stopped = true;
    Sweep();
}

bool CoroutineScheduler::IsRunning(CoroutineId id) const {
    return std::any_of(records_.begin(), records_.end(),
                       [&](auto& r) { return r->id == id && !r->stopped && !r->routine.done(); });
}

// When A awaits B and B awaits C, only C is suspended on a real wait, so C is the one to test and
// resume.
Routine::Handle CoroutineScheduler::Leaf(Routine::Handle top) {
    Routine::Handle h = top;
    while (h.promise().child)
        h = h.promise().child;
    return h;
}

bool CoroutineScheduler::Ready(const RoutineWait& wait, Phase phase, const TimeState& time) {
    using Kind = RoutineWait::Kind;
    // With wait.frame 10 and inEndPhase set, the end phase of frame 10 is refused and that of
    // frame 11 accepted; otherwise a routine waiting again in the end phase could resume twice in
    // one frame.
    if (wait.kind == Kind::EndOfFrame)
        return phase == Phase::EndOfFrame && (wait.frame < time.frameCount || !wait.inEndPhase);
    // Every other wait ends in Update of a later frame than wait.frame, so even a wait of zero
    // seconds lasts until the next frame.
    if (phase != Phase::Update || wait.frame >= time.frameCount) return false;
    switch (wait.kind) {
        case Kind::NextFrame:
            return true;
        case Kind::Seconds:
            return time.time >= wait.until;
        case Kind::SecondsRealtime:
            return time.realtimeSinceStartup >= wait.until;
        case Kind::Until:
            return !wait.predicate || wait.predicate();
        case Kind::Async:
            return !wait.operation || wait.operation->isDone();
        default:
            return false;
    }
}

void CoroutineScheduler::Resume(Phase phase, const TimeState& time) {
    inEndPhase_ = phase == Phase::EndOfFrame;
    // Routines started while this pass runs wait for the next pass.
    std::vector<CoroutineId> ids;
    for (auto& r : records_)
        ids.push_back(r->id);
    for (CoroutineId id : ids) {
        // Looked up afresh by id, because a routine resumed earlier in this pass may have stopped
        // this one, and Sweep then freed its record.
        auto it =
            std::find_if(records_.begin(), records_.end(), [&](auto& r) { return r->id == id; });
        if (it == records_.end()) continue;
        Record& r = **it;
        if (r.stopped || r.routine.done()) continue;
        if (!r.owner) {
            r.stopped = true;
            continue;
        }
        Routine::Handle leaf = Leaf(r.routine.handle());
        if (Ready(leaf.promise().wait, phase, time)) Run(r, leaf);
    }
    inEndPhase_ = false;
    Sweep();
}

double CoroutineScheduler::NextWake(const TimeState& time) const {
    using Kind = RoutineWait::Kind;
    double wake = std::numeric_limits<double>::infinity();
    for (const auto& r : records_) {
        if (r->stopped || r->routine.done() || !r->owner) continue;
        const RoutineWait& wait = Leaf(r->routine.handle()).promise().wait;
        switch (wait.kind) {
            // Converts scaled time left to unscaled seconds: 2 seconds left at timeScale 0.5 give
            // 4. An overdue wait gives 0, not a negative time.
            case Kind::Seconds:
                // Scaled time stands still at time scale 0: only the unscaled clock wakes then.
                if (time.timeScale > 0)
                    wake = std::min(wake, std::max(0.0, (wait.until - time.time) / time.timeScale));
                break;
            case Kind::SecondsRealtime:
                wake = std::min(wake, std::max(0.0, wait.until - time.realtimeSinceStartup));
                break;
            case Kind::Until:
            case Kind::Async:
                wake = std::min(wake, kPollWait);
                break;
            default:
                return 0;
        }
    }
    return wake;
}

void CoroutineScheduler::Run(Record& record, Routine::Handle leaf) {
    // What a routine does between its waits may change anything drawn (tweens, fades, timers).
    if (!record.owner || record.owner->RoutinesDraw()) Runtime::RequestRedrawOfCurrent();
    record.running = true;
    // Reset before resuming, since resume() may store the next wait here and a later reset would
    // wipe it.
    leaf.promise().wait = {};
    leaf.resume();  // a finished child hands control to its parent, and so on up
    record.running = false;
}

void CoroutineScheduler::Sweep() {
    // A routine that is running must not be destroyed under itself; it goes once it suspends.
    std::vector<std::unique_ptr<Record>> finished;
    for (auto& r : records_)
        if (!r->running && (r->stopped || r->routine.done())) finished.push_back(std::move(r));
    // Moving the pointers out left nulls behind; dropping them now leaves records_ consistent
    // before any frame is destroyed.
    std::erase(records_, nullptr);
    for (auto& r : finished)
        if (Behaviour* owner = r->owner.get()) std::erase(owner->coroutines_, r->id);
    // Destroying the frames may destroy objects that start or stop routines; records_ is settled.
    finished.clear();
}

void CoroutineScheduler::Clear() {
    // Emptied first, so that destructors calling back into the scheduler do not meet the records
    // being destroyed.
    auto all = std::move(records_);
    records_.clear();
    all.clear();
}

}  // namespace Engine
