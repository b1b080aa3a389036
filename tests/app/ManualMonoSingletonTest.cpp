/*
 * Tests a singleton that is registered by adding its component and is not created on request. One
 * test walks through the whole life in order: the first component registers, a second is refused
 * with an error, destroying the first frees the place, and a new component can then take it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ManualMonoSingleton.h"
#include "platform/testing/Harness.h"

using namespace Project::Core;
using Engine::LogLevel;
using Engine::Testing::Harness;

namespace {

class Console : public ManualMonoSingleton<Console> {
public:
    // Static so that the counts can still be read after an instance is gone, and so that a hook
    // run by the refused component would show up too.
    static inline int created = 0, released = 0;

protected:
    void OnCreate() override { ++created; }
    void OnReleaseResource() override { ++released; }
};

TEST(ManualMonoSingleton, RegistersTheFirstRefusesASecondAndUnregistersOnDestroy) {
    // The statics outlive the harness, so a repeated run in the same process would otherwise start
    // from old counts.
    Console::created = Console::released = 0;
    Harness h;
    h.NewScene("A", 0);
    EXPECT_EQ(Console::ManualInstance(), nullptr);

    Console* first = h.Create("First")->AddComponent<Console>();
    EXPECT_EQ(Console::ManualInstance(), first);
    EXPECT_EQ(Console::created, 1);

    Engine::GameObject* second = h.Create("Second");
    second->AddComponent<Console>();
    EXPECT_EQ(second->GetComponent<Console>(), nullptr);  // removed at once
    EXPECT_EQ(Console::created, 1);
    // The refused component gets neither hook, so its removal releases nothing and leaves the
    // first one registered.
    EXPECT_EQ(Console::released, 0);
    EXPECT_EQ(Console::ManualInstance(), first);
    EXPECT_EQ(h.log().Texts(LogLevel::Error),
              std::vector<std::string>{"ManualMonoSingleton: an instance of (anonymous "
                                       "namespace)::Console already exists; object \"Second\" "
                                       "will be destroyed"});

    // Destroys the component alone, not its object; that is enough to unregister it.
    Engine::Object::DestroyImmediate(first);
    EXPECT_EQ(Console::ManualInstance(), nullptr);
    EXPECT_EQ(Console::released, 1);

    // The object outlived its refused component, so it can be used again now that the place is
    // free.
    Console* third = second->AddComponent<Console>();
    EXPECT_EQ(Console::ManualInstance(), third);
    EXPECT_EQ(Console::created, 2);
}

}  // namespace
