// What the frame's lists of behaviours must get right: changes made while a phase runs, the
// update order following the hierarchy as it changes, and the start phase's pass limit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/testing/Harness.h"

using Engine::Behaviour;
using Engine::GameObject;
using Engine::Testing::Harness;

namespace {

using Journal = std::vector<std::string>;

// Writes "tag.Phase" to a journal shared by several noters, so the order of entries is the order
// of calls. The journal pointer is used unchecked and must be set before the first frame.
class Noter : public Behaviour {
public:
    Journal* journal = nullptr;
    std::string tag;
    std::function<void()> onUpdate;

protected:
    void Update() override {
        journal->push_back(tag + ".Update");
        // Runs after the noter's own entry is written, so a change made by the hook, even
        // destroying this noter, cannot remove that entry.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { journal->push_back(tag + ".LateUpdate"); }
};

// Handles Update through its base only.
class InheritsUpdate : public Noter {};

// Fills in the journal and tag right after adding the component, before a frame can call it.
Noter* AddNoter(GameObject* g, Journal& journal, const std::string& tag) {
    auto* n = g->AddComponent<Noter>();
    n->journal = &journal;
    n->tag = tag;
    return n;
}

}  // namespace

TEST(FrameOrder, ChangesDuringUpdateActAsOnTheListTakenWhenItBegan) {
    enum Change {
        DisableLater,
        EnableLater,
        DisableEarlier,
        EnableEarlier,
        DestroyLater,
        DestroySelf
    };
    const struct {
        Change change;
        // The journal of the very frame in which the change is made. With EnableEarlier, B enables
        // A after A's place in Update has passed, so A first appears in LateUpdate. With
        // EnableLater, C's place is still ahead and it gets both calls.
        Journal frame;
    } cases[] = {
        {DisableLater, {"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}},
        {EnableLater,
         {"A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}},
        {DisableEarlier, {"A.Update", "B.Update", "C.Update", "B.LateUpdate", "C.LateUpdate"}},
        {EnableEarlier, {"B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}},
        {DestroyLater, {"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}},
        {DestroySelf, {"A.Update", "B.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.change));
        Journal journal;
        Harness h;
        h.NewScene();
        Noter* a = AddNoter(h.Create("A"), journal, "A");
        Noter* b = AddNoter(h.Create("B"), journal, "B");
        Noter* last = AddNoter(h.Create("C"), journal, "C");
        h.Step();  // everything has started
        if (c.change == EnableLater) last->SetEnabled(false);
        if (c.change == EnableEarlier) a->SetEnabled(false);
        // A whole frame with the starting state in place, so that the frame under test differs by
        // the hook's change alone.
        h.Step();
        journal.clear();
        // Refs rather than raw pointers, because two of the cases destroy a noter; the null checks
        // below then skip it.
        const std::vector<Engine::Ref<Noter>> noters{a, b, last};
        switch (c.change) {
            case DisableLater:
                a->onUpdate = [&] { last->SetEnabled(false); };
                break;
            case EnableLater:
                b->onUpdate = [&] { last->SetEnabled(true); };
                break;
            case DisableEarlier:
                b->onUpdate = [&] { a->SetEnabled(false); };
                break;
            case EnableEarlier:
                b->onUpdate = [&] { a->SetEnabled(true); };
                break;
            case DestroyLater:
                a->onUpdate = [&] { Engine::Object::DestroyImmediate(last->gameObject()); };
                break;
            case DestroySelf:
                b->onUpdate = [&] { Engine::Object::DestroyImmediate(b); };
                break;
        }
        h.Step();
        EXPECT_EQ(journal, c.frame);
        // The next frame calls exactly those enabled now.
        Journal next;
        // Builds the expected journal phase by phase in creation order. After DisableLater this
        // gives A.Update, B.Update, A.LateUpdate, B.LateUpdate.
        for (const char* phase : {".Update", ".LateUpdate"})
            for (const auto& n : noters)
                if (n && n->isActiveAndEnabled()) next.push_back(n->tag + phase);
        // Without this the hooks would make their change again in the frame that is about to be
        // checked.
        for (const auto& n : noters)
            if (n) n->onUpdate = nullptr;
        journal.clear();
        h.Step();
        EXPECT_EQ(journal, next);
    }
}

TEST(FrameOrder, UpdateOrderFollowsReparentingAndSiblingMoves) {
    Journal journal;
    Harness h;
    h.NewScene();
    GameObject* x = h.Create("X");
    GameObject* y = h.Create("Y");
    GameObject* z = h.Create("Z");
    Noter* nx = AddNoter(x, journal, "X");
    AddNoter(y, journal, "Y");
    AddNoter(z, journal, "Z");
    // Runs one frame and returns the tags in update order: "X.Update" gives "X". "X.LateUpdate" is
    // left out because it does not end in ".Update" with the dot.
    auto updates = [&] {
        journal.clear();
        h.Step();
        Journal out;
        for (const std::string& line : journal)
            if (line.ends_with(".Update")) out.push_back(line.substr(0, line.find('.')));
        return out;
    };
    EXPECT_EQ(updates(), (Journal{"X", "Y", "Z"}));
    x->transform()->SetParent(z->transform());
    EXPECT_EQ(updates(), (Journal{"Y", "Z", "X"})) << "a child updates after its parent";
    z->transform()->SetAsFirstSibling();
    // X moved along with its parent, and the root Y now comes last.
    EXPECT_EQ(updates(), (Journal{"Z", "X", "Y"}));
    // A move during Update leaves this frame's order alone and sets the next one's.
    nx->onUpdate = [&] {
        x->transform()->SetParent(nullptr);
        nx->onUpdate = nullptr;
    };
    EXPECT_EQ(updates(), (Journal{"Z", "X", "Y"}));
    // Back at the root, X is placed after the existing roots Z and Y.
    EXPECT_EQ(updates(), (Journal{"Z", "Y", "X"}));
    // The moves must neither drop a behaviour from the list nor enter it twice.
    EXPECT_EQ(h.runtime().BehavioursInOrder().size(), 3u);
}

TEST(FrameOrder, AnUpdateInheritedFromABaseIsCalledEveryFrame) {
    Journal journal;
    Harness h;
    h.NewScene();
    auto* inherits = h.Create("I")->AddComponent<InheritsUpdate>();
    inherits->journal = &journal;
    inherits->tag = "I";
    h.Steps(3);
    EXPECT_EQ(journal, (Journal{"I.Update", "I.LateUpdate", "I.Update", "I.LateUpdate", "I.Update",
                                "I.LateUpdate"}));
}

namespace {
// Each one's Start adds the next, until `left` runs out.
class Spawner : public Behaviour {
public:
    int left = 0;
    int* started = nullptr;

protected:
    void Start() override {
        ++*started;
        if (left == 0) return;
        // Relies on Start not running inside AddComponent: the new spawner's fields are filled in
        // by the two lines after it, and its Start uses them.
        auto* next = gameObject()->AddComponent<Spawner>();
        next->left = left - 1;
        next->started = started;
    }
};
}  // namespace

TEST(FrameOrder, StartPhasePassLimitIsLoggedAndTheRestStartNextFrame) {
    Harness h;
    h.NewScene();
    int started = 0;
    auto* first = h.Create("S")->AddComponent<Spawner>();
    first->started = &started;
    // With 19 left, the chain comes to 20 spawners, more than one frame's start phase gets
    // through.
    first->left = 19;
    h.Step();
    // Each pass starts one spawner, which adds the next. After 16 passes the 17th exists but has
    // not started: the "1" in the warning.
    EXPECT_EQ(started, 16);
    EXPECT_EQ(h.log().Texts(Engine::LogLevel::Warning),
              (std::vector<std::string>{"Start phase stopped after 16 passes of behaviours made in "
                                        "Start; 1 wait for the next frame"}));
    // Cleared so that the last check sees warnings from the second frame only.
    h.log().Clear();
    h.Step();
    // The remaining four start in this frame, well within the limit.
    EXPECT_EQ(started, 20);
    EXPECT_TRUE(h.log().Texts(Engine::LogLevel::Warning).empty());
}
