/*
 * Drives the engine frame by frame through a Harness and checks the exact frame, and the place
 * within it, at which coroutines resume. Routines are started on a Host and report by writing
 * "event@frame" entries to its journal, or by changing a counter or flag that the test reads
 * between steps. StartCoroutine runs a routine up to its first wait before returning, so the
 * expected values include work done before the first Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;

namespace {

class Host : public Behaviour {
public:
    std::vector<std::string> journal;
    void Note(const std::string& s) {
        // The frame number lets one comparison check both order and timing: "next@1" between
        // "Update@1" and "Late@1" fixes the phase as well as the frame.
        journal.push_back(s + "@" + std::to_string(Time::frameCount()));
    }

protected:
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("Late"); }
};

class ManualOperation : public AsyncOperation {
public:
    void Finish() { Complete(); }
};

// Goes through five kinds of wait in a row, noting each resumption. It holds raw pointers across
// frames, so the flag and the operation must outlive the last wait on them.
Routine Waits(Host* host, bool* ready, ManualOperation* op) {
    host->Note("start");
    co_await NextFrame{};
    host->Note("next");
    co_await EndOfFrame{};
    host->Note("end");
    co_await Seconds{0.5f};
    host->Note("seconds");
    co_await Until{[ready] { return *ready; }};
    host->Note("until");
    co_await *op;
    host->Note("async");
}

Routine Child(Host* host) {
    host->Note("child");
    co_await NextFrame{};
    host->Note("child-done");
}

Routine Parent(Host* host) {
    // The child starts within this await and runs to its own first wait, hence "child@0". When it
    // ends, the parent goes on in the same frame, giving "child-done@1" and then "parent@1".
    co_await Child(host);
    host->Note("parent");
}

Routine Counter(int* count) {
    for (;;) {
        ++*count;
        co_await NextFrame{};
    }
}

}  // namespace

TEST(Coroutines, EveryWaitResumesInItsPhase) {
    Harness h;
    h.NewScene();
    auto* host = h.Create()->AddComponent<Host>();
    bool ready = false;
    ManualOperation op;
    host->StartCoroutine(Waits(host, &ready, &op));
    EXPECT_EQ(host->journal, (std::vector<std::string>{"start@0"}))
        << "runs at once up to the first wait";

    h.Step(
        0.1);  // frame 1: the next-frame wait ends after Update, the end-of-frame one after render
    EXPECT_EQ(host->journal,
              (std::vector<std::string>{"start@0", "Update@1", "next@1", "Late@1", "end@1"}));
    host->journal.clear();
    h.Steps(4, 0.1);  // t = 0.5 at frame 5: the half-second wait began at t = 0.1
    EXPECT_TRUE(std::find(host->journal.begin(), host->journal.end(), "seconds@5") ==
                host->journal.end());
    // The wait falls due at 0.1 + 0.5 = 0.6, which is frame 6.
    h.Step(0.1);
    EXPECT_NE(std::find(host->journal.begin(), host->journal.end(), "seconds@6"),
              host->journal.end());
    host->journal.clear();
    h.Steps(3, 0.1);
    ready = true;
    h.Step(0.1);
    EXPECT_NE(std::find(host->journal.begin(), host->journal.end(), "until@10"),
              host->journal.end());
    op.Finish();
    host->journal.clear();
    h.Step(0.1);
    EXPECT_NE(std::find(host->journal.begin(), host->journal.end(), "async@11"),
              host->journal.end());
}

TEST(Coroutines, AwaitedRoutineRunsAndItsEndResumesTheCaller) {
    Harness h;
    h.NewScene();
    auto* host = h.Create()->AddComponent<Host>();
    host->SetEnabled(false);  // keep Update out of the journal
    host->StartCoroutine(Parent(host));
    h.Step();
    EXPECT_EQ(host->journal, (std::vector<std::string>{"child@0", "child-done@1", "parent@1"}));
}

TEST(Coroutines, StoppedRoutinesNeverResume) {
    Harness h;
    h.NewScene();
    GameObject* g = h.Create();
    auto* host = g->AddComponent<Host>();
    int a = 0, b = 0, c = 0;
    CoroutineId first = host->StartCoroutine(Counter(&a));
    host->StartCoroutine(Counter(&b));
    h.Steps(2);
    // One increment at the start plus one in each of two frames.
    EXPECT_EQ(a, 3);
    host->StopCoroutine(first);
    h.Steps(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);

    g->SetActive(false);  // deactivation stops the rest
    h.Steps(2);
    EXPECT_EQ(b, 5);
    g->SetActive(true);
    host->StartCoroutine(Counter(&c));
    Object::Destroy(g);
    h.Steps(3);
    EXPECT_EQ(c, 2) << "resumed once in the frame whose end destroys the owner, then never";
    EXPECT_EQ(h.runtime().coroutines().count(), 0u);
}

TEST(Coroutines, RealtimeWaitIgnoresTimeScale) {
    Harness h;
    h.NewScene();
    auto* host = h.Create()->AddComponent<Host>();
    host->SetEnabled(false);
    Time::SetTimeScale(0);
    bool scaledDone = false, realDone = false;
    auto scaled = [](bool* flag) -> Routine {
        co_await Seconds{0.2f};
        *flag = true;
    };
    auto real = [](bool* flag) -> Routine {
        co_await SecondsRealtime{0.2f};
        *flag = true;
    };
    host->StartCoroutine(scaled(&scaledDone));
    host->StartCoroutine(real(&realDone));
    // Five steps make 0.5 s of real time, past the 0.2 s wait, while scaled time stands still at
    // scale 0.
    h.Steps(5, 0.1);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
}
