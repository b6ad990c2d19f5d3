/*
 * Pins how Observer orders, replaces and removes listeners, above all when a listener changes the
 * list while pushEvent is walking it. The recorders append name:value to a shared Calls list that
 * is compared whole, so order, arguments and unwanted calls are checked at once. A removal made
 * during a dispatch silences the listener immediately but erases its entry at the start of the
 * next accepted push, which is why hasListener can stay true in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/Observer.h"

namespace {

struct Owner {};
using Calls = std::vector<std::string>;
using Notify = Observer<Owner, std::function<void(int)>>;

// Registers a listener that records "name:value" on every call.
void addRecorder(Notify& list, int id, const std::string& name, Calls& calls) {
    // The name is copied but calls is held by reference, so the Calls list must live as long as
    // pushes are made.
    list.add(id, [&calls, name](int value) { calls.push_back(name + ":" + std::to_string(value)); });
}

}  // namespace

TEST(Observer, CallsListenersInAscendingIdOrderWithTheEventArguments) {
    Notify list;
    Calls calls;
    addRecorder(list, 30, "c", calls);
    addRecorder(list, 10, "a", calls);
    addRecorder(list, 20, "b", calls);
    list.pushEvent(7);
    EXPECT_EQ(calls, (Calls{"a:7", "b:7", "c:7"}));
}

TEST(Observer, AddingUnderAnIdAlreadyRegisteredReplacesTheOlderListener) {
    Notify list;
    Calls calls;
    addRecorder(list, 5, "old", calls);
    addRecorder(list, 5, "new", calls);
    list.pushEvent(1);
    EXPECT_EQ(calls, (Calls{"new:1"}));
}

TEST(Observer, RemovingOutsideADispatchTakesEffectAtOnceAndUnknownIdsAreIgnored) {
    Notify list;
    Calls calls;
    addRecorder(list, 1, "a", calls);
    addRecorder(list, 2, "b", calls);
    list.remove(1);
    list.remove(99);
    EXPECT_FALSE(list.hasListener(1));
    list.pushEvent(3);
    EXPECT_EQ(calls, (Calls{"b:3"}));
}

TEST(Observer, PushWithoutListenersCallsNobody) {
    Notify list;
    list.pushEvent(1);
    EXPECT_TRUE(list.isEmpty());
}

TEST(Observer, ListenerRemovingItselfIsRemovedAtTheStartOfTheNextPush) {
    Notify list;
    Calls calls;
    list.add(1, [&](int value) {
        calls.push_back("self:" + std::to_string(value));
        list.remove(1);
    });
    addRecorder(list, 2, "other", calls);

    list.pushEvent(1);
    EXPECT_TRUE(list.hasListener(1)) << "the removal waits for the next push";
    list.pushEvent(2);
    EXPECT_FALSE(list.hasListener(1));
    EXPECT_EQ(calls, (Calls{"self:1", "other:1", "other:2"}));
}

TEST(Observer, ListenerRemovedByAnEarlierListenerIsNotCalledInTheSameDispatch) {
    Notify list;
    Calls calls;
    // Id 1 runs before id 2, so the removal comes in time to stop 2 in this very push.
    list.add(1, [&](int) { list.remove(2); });
    addRecorder(list, 2, "removed", calls);
    addRecorder(list, 3, "kept", calls);
    list.pushEvent(4);
    list.pushEvent(5);
    EXPECT_EQ(calls, (Calls{"kept:4", "kept:5"}));
}

TEST(Observer, ListenerAddedDuringDispatchIsCalledInThatDispatchOnlyWhenItsIdComesLater) {
    Notify list;
    Calls calls;
    // Ids 5 and 15 are inserted while 10 is running: the walk has passed 5 but still has 15 ahead.
    list.add(10, [&](int) {
        addRecorder(list, 5, "lower", calls);
        addRecorder(list, 15, "higher", calls);
    });
    list.pushEvent(1);
    EXPECT_EQ(calls, (Calls{"higher:1"}));
}

TEST(Observer, PushFromInsideAListenerIsDroppedAndPendingRemovalsStayPending) {
    Notify list;
    Calls calls;
    list.add(1, [&](int value) {
        calls.push_back("outer:" + std::to_string(value));
        // Limits the removal to the first push. The nested push of 99 returns without calling
        // anyone or erasing id 2; the second outer push then erases it before calling listeners.
        if (value == 1) {
            list.remove(2);
            list.pushEvent(99);
        }
    });
    addRecorder(list, 2, "leaving", calls);
    list.pushEvent(1);
    EXPECT_TRUE(list.hasListener(2));
    list.pushEvent(2);
    EXPECT_FALSE(list.hasListener(2));
    EXPECT_EQ(calls, (Calls{"outer:1", "outer:2"}));
}

TEST(Observer, ListenerReplacingItselfDuringDispatchFinishesAndTheReplacementAnswersTheNextPush) {
    Notify list;
    Calls calls;
    std::string name = "first";
    // The name is captured by value and so lives inside the callable that addRecorder replaces.
    list.add(1, [&calls, &list, name](int value) {
        addRecorder(list, 1, "second", calls);
        // Reads the captured name after the replacement: the running callable must still be alive.
        calls.push_back(name + ":" + std::to_string(value));
    });
    list.pushEvent(1);
    list.pushEvent(2);
    EXPECT_EQ(calls, (Calls{"first:1", "second:2"}));
}

TEST(Observer, ListenerRegisteredAgainAfterAskingToLeaveStaysRegistered) {
    Notify list;
    Calls calls;
    list.add(1, [&](int) {
        list.remove(1);
        // Registering again cancels the waiting removal; otherwise the second push would erase the
        // new listener at its start. The new one is silent in the first push because id 1 has
        // already had its turn.
        addRecorder(list, 1, "back", calls);
    });
    list.pushEvent(1);
    list.pushEvent(2);
    EXPECT_TRUE(list.hasListener(1));
    EXPECT_EQ(calls, (Calls{"back:2"}));
}
