/*
 * Checks which methods SendMessage calls, and in what order, on a game object with several
 * components. The component types list their methods by name in Methods, and those methods write
 * to the log that the journal pointer refers to. A test points journal at its own log before
 * sending and clears it afterwards.
 */
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;

namespace {

// Must point to a live log whenever a message is sent, since the methods use it unchecked.
std::vector<std::string>* journal = nullptr;

struct Door : Behaviour {
    void OnOpen() { journal->push_back("Door.OnOpen"); }
    void OnKnock(int times) { journal->push_back("Door.OnKnock " + std::to_string(times)); }
    template <class M>
    static void Methods(M& m) {
        m.Method("OnOpen", &Door::OnOpen);
        // Listed under the same name as Bell's method but taking an int, so a message, which
        // carries no argument, must pass it over.
        m.Method("OnKnock", &Door::OnKnock);
    }
};
// Declares nothing of its own: it answers with Door's methods.
struct RedDoor : Door {};

struct Bell : Behaviour {
    void OnOpen() {
        journal->push_back("Bell.OnOpen");
        // A call that removes a later component: that one is not called.
        if (auto* d = gameObject()->GetComponent<Door>()) Object::DestroyImmediate(d);
    }
    void OnKnock() { journal->push_back("Bell.OnKnock"); }
    template <class M>
    static void Methods(M& m) {
        m.Method("OnOpen", &Bell::OnOpen);
        m.Method("OnKnock", &Bell::OnKnock);
    }
};

// Has no Methods at all; sending a message must cope with such a component.
struct Mute : Behaviour {};

}  // namespace

TEST(GameObject, SendMessageCallsTheNamedMethodWithoutArgumentOnEveryComponentThatHasOne) {
    TypeRegistry::AddComponent<Door>();
    TypeRegistry::AddComponent<RedDoor>();
    TypeRegistry::AddComponent<Bell>();
    TypeRegistry::AddComponent<Mute>();
    struct Case {
        const char* message;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"OnOpen", {"Door.OnOpen", "Door.OnOpen", "Bell.OnOpen"}},
        // Door's OnKnock takes an argument: only Bell's is a message.
        {"OnKnock", {"Bell.OnKnock"}},
        {"OnClose", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        Harness h;
        std::vector<std::string> log;
        journal = &log;
        GameObject* g = h.Create("Porch");
        g->AddComponent<Mute>();
        g->AddComponent<Door>();
        g->AddComponent<RedDoor>();
        g->AddComponent<Bell>();
        // A second object with a Door that would answer OnOpen. The expected lists have no entry
        // from it, so a message must stay on the object it is sent to.
        GameObject* other = h.Create("Street");
        other->AddComponent<Door>();
        g->SendMessage(c.message);
        EXPECT_EQ(log, c.expected) << c.message;
        journal = nullptr;
    }
}

TEST(GameObject, SendMessageSkipsComponentsAnEarlierCallDestroyed) {
    TypeRegistry::AddComponent<Door>();
    TypeRegistry::AddComponent<Bell>();
    Harness h;
    std::vector<std::string> log;
    journal = &log;
    GameObject* g = h.Create("Porch");
    // Bell is added first, so its OnOpen destroys the Door before the Door's turn comes. In the
    // test above Bell came last, and both doors had already answered.
    g->AddComponent<Bell>();
    g->AddComponent<Door>();
    g->SendMessage("OnOpen");
    EXPECT_EQ(log, std::vector<std::string>{"Bell.OnOpen"});
    journal = nullptr;
}
