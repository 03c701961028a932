/*
 * Checks the order in which an Event calls its listeners and what happens when they change the
 * event while it is dispatching. Each test subscribes lambdas that append to a local vector,
 * invokes the event and compares the whole vector, so a missing, extra or misplaced call shows up.
 * The later tests unsubscribe, subscribe or invoke again from inside a listener.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Event;
using engine::SubscriptionId;

TEST(Event, ListenersRunInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> seen;
    event.Subscribe([&](int n, const std::string& s) { seen.emplace_back("a" + std::to_string(n) + s); });
    event.Subscribe([&](int n, const std::string& s) { seen.emplace_back("b" + std::to_string(n) + s); });
    event.Invoke(1, "x");
    event(2, "y");
    EXPECT_EQ(seen, (std::vector<std::string>{"a1x", "b1x", "a2y", "b2y"}));
}

TEST(Event, UnsubscribedDuringItsOwnDispatch) {
    Event<> event;
    std::vector<std::string> calls;
    // Captured by reference, so the listener reads the id that Subscribe has stored by the time
    // Invoke runs.
    SubscriptionId self;
    self = event.Subscribe([&] {
        calls.emplace_back("self");
        EXPECT_TRUE(event.Unsubscribe(self));  // the running listener's function must survive this
        calls.emplace_back("self still running");
    });
    event.Subscribe([&] { calls.emplace_back("next"); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "self still running", "next", "next"}));
    EXPECT_EQ(event.ListenerCount(), 1);
}

TEST(Event, ChangesDuringDispatch) {
    Event<> event;
    std::vector<std::string> calls;
    SubscriptionId later;
    SubscriptionId added;
    event.Subscribe([&] {
        calls.emplace_back("first");
        event.Unsubscribe(later);  // removed before its turn: not called in this dispatch
        // Without this guard, the second Invoke would subscribe another "added" listener.
        if (!added.Valid()) {
            added = event.Subscribe([&] { calls.emplace_back("added"); });  // first called next dispatch
        }
    });
    later = event.Subscribe([&] { calls.emplace_back("later"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
    EXPECT_FALSE(event.Unsubscribe(later));
}

TEST(Event, NestedDispatchAndUnsubscribeAll) {
    Event<int> event;
    std::vector<int> calls;
    event.Subscribe([&](int depth) {
        calls.push_back(depth);
        if (depth < 2) {
            event.Invoke(depth + 1);
        }
    });
    event.Subscribe([&](int depth) {
        calls.push_back(100 + depth);
        if (depth == 0) {
            event.UnsubscribeAll();
        }
    });
    event.Invoke(0);
    // The first listener nests before the second gets its turn: 0, 1, 2 going down, then 102, 101,
    // 100 coming back. UnsubscribeAll runs only in the outermost call, at the very end.
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 102, 101, 100}));
    EXPECT_EQ(event.ListenerCount(), 0);
    event.Invoke(0);
    EXPECT_EQ(calls.size(), 6u);
}

}  // namespace
