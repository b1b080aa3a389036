/*
 * Checks when two actions count as equal, how an event uses that to drop a listener, and how
 * StringFormat fills numbered placeholders.
 */
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/core/StringFormat.h"

using namespace Engine;

namespace {
struct Listener {
    int calls = 0;
    void OnPing(int n) { calls += n; }
    void OnOther(int) {}
};
}  // namespace

TEST(Event, MemberActionsCompareByObjectAndFunction) {
    Listener a, b;
    EXPECT_TRUE((Action<int>(&a, &Listener::OnPing) == Action<int>(&a, &Listener::OnPing)));
    EXPECT_FALSE((Action<int>(&a, &Listener::OnPing) == Action<int>(&b, &Listener::OnPing)));
    EXPECT_FALSE((Action<int>(&a, &Listener::OnPing) == Action<int>(&a, &Listener::OnOther)));
    // A lambda has no object and function to compare, so it equals its own copies, while another
    // lambda with the same body is unequal.
    Action<int> lambda([](int) {});
    Action<int> copy = lambda;
    EXPECT_TRUE(lambda == copy);
    EXPECT_FALSE(lambda == Action<int>([](int) {}));
}

TEST(Event, RemovingAListenerByAFreshlyBoundAction) {
    Listener a;
    Event<int> event;
    event += Action<int>(&a, &Listener::OnPing);
    event.Invoke(2);
    // Not the action that was added but an equal one; after it the 5 reaches nobody and calls
    // stays 2.
    event -= Action<int>(&a, &Listener::OnPing);
    event.Invoke(5);
    EXPECT_EQ(a.calls, 2);
    EXPECT_TRUE(event.empty());
}

TEST(StringFormat, NumberedPlaceholders) {
    EXPECT_EQ(StringFormat("{1} and {0}", "a", 2), "2 and a");
    EXPECT_EQ(StringFormat("{{0}} {0} {3}", 1), "{0} 1 {3}") << "braces escape; unknown stays";
}
