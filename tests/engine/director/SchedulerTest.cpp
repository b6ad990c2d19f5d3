/*
 * Feeds a Scheduler hand-picked time steps through update() and checks which callbacks run, how
 * often and in what order. No real clock is involved, so a delay of half a second is just five
 * steps of 0.1. Timers are identified by target and key together, while per-frame updates belong
 * to a target and carry a priority. The last two tests cover work posted to the main thread queue,
 * which update() also runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/director/Scheduler.h"
#include "engine/nodes/Node.h"

using engine::Scheduler;

namespace {

// A bare target; the scheduler only needs something it can retain.
struct Target : engine::Ref {};

struct SchedulerFixture : ::testing::Test {
    // The targets are plain members and are destroyed before the scheduler, which is declared
    // ahead of them, so their callbacks are taken off first.
    void TearDown() override {
        for (Target* target : {&a, &b}) scheduler.unscheduleAllForTarget(target);
    }
    Scheduler::Callback note(const std::string& label) {
        // The label is copied into the callback, since the argument may be a temporary that is
        // gone by the time the callback runs.
        return [this, label](float) { journal.push_back(label); };
    }
    Scheduler scheduler;
    Target a;
    Target b;
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(SchedulerFixture, UpdatesRunByPriorityThenByArrivalBeforeTimers) {
    // Scheduled first but expected last: all updates go before the timers. Among updates -1
    // precedes 5, and the two with priority 5 keep the order in which they were added.
    scheduler.schedule(note("timer"), &a, 0, false, "t");
    scheduler.scheduleUpdate(&a, 5, false, note("a5"));
    scheduler.scheduleUpdate(&b, -1, false, note("b-1"));
    Target c;
    scheduler.scheduleUpdate(&c, 5, false, note("c5"));
    scheduler.update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"b-1", "a5", "c5", "timer"}));
    // c is local to this test and unknown to TearDown, so it has to be unscheduled here before it
    // goes out of scope.
    scheduler.unscheduleAllForTarget(&c);
}

TEST_F(SchedulerFixture, TimersHonourDelayIntervalAndRepeat) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        int framesOfTenthSecond;
        std::size_t expectedCalls;
    };
    // With a delay, the first call comes when the delay ends: 0.3 s after 0.5 s fires at 0.5 and
    // 0.8, and the next at 1.1 lies beyond ten frames. The repeat count leaves out the first call,
    // so 2 means three calls. An interval of 0 means each frame, so after 0.5 s in seven frames it
    // fires in frames 5, 6 and 7.
    const Case cases[] = {
        {"every frame", 0, Scheduler::REPEAT_FOREVER, 0, 7, 7},
        {"every 0.3 s", 0.3f, Scheduler::REPEAT_FOREVER, 0, 10, 3},
        {"every 0.3 s after 0.5 s", 0.3f, Scheduler::REPEAT_FOREVER, 0.5f, 10, 2},
        {"three times in all", 0.1f, 2, 0, 10, 3},
        {"once after 0.5 s", 0, 0, 0.5f, 10, 1},
        {"once, not yet due", 0, 0, 0.5f, 4, 0},
        {"every frame after 0.5 s", 0, Scheduler::REPEAT_FOREVER, 0.5f, 7, 3},
        {"three times, every frame after 0.5 s", 0, 2, 0.5f, 6, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        scheduler.schedule(note("x"), &a, c.interval, c.repeat, c.delay, false, "k");
        for (int i = 0; i < c.framesOfTenthSecond; ++i) scheduler.update(0.1f);
        EXPECT_EQ(journal.size(), c.expectedCalls);
        scheduler.unschedule("k", &a);
    }
}

TEST_F(SchedulerFixture, ALongFrameCatchesUpOnMissedIntervals) {
    std::vector<float> passed;
    scheduler.schedule([&](float dt) { passed.push_back(dt); }, &a, 0.25f, false, "k");
    // 1.1 s holds four whole intervals, each reported as 0.25 and not as the frame's length. The
    // remaining 0.1 is carried over, so the next 0.15 completes a fifth.
    scheduler.update(1.1f);
    EXPECT_EQ(passed, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f}));
    scheduler.update(0.15f);
    EXPECT_EQ(passed.size(), 5u);
}

TEST_F(SchedulerFixture, SchedulingAKeyAgainReplacesIt) {
    scheduler.schedule(note("old"), &a, 0, false, "k");
    scheduler.schedule(note("new"), &a, 0, false, "k");
    scheduler.update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"new"}));
    EXPECT_TRUE(scheduler.isScheduled("k", &a));
    // The same key under another target is a separate timer.
    EXPECT_FALSE(scheduler.isScheduled("k", &b));
}

TEST_F(SchedulerFixture, UnscheduledDuringAFrameIsNotCalledLaterInThatFrame) {
    // Runs ahead of "second" in the same frame and removes it before its turn. On the second
    // update the key is already gone, and unscheduling it again must do no harm.
    scheduler.schedule([this](float) { scheduler.unschedule("second", &b); }, &a, 0, false, "first");
    scheduler.schedule(note("second"), &b, 0, false, "second");
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(scheduler.isScheduled("second", &b));
}

TEST_F(SchedulerFixture, ScheduledDuringAFrameStartsCountingInTheNextFrame) {
    scheduler.scheduleUpdate(&a, 0, false, [this](float) {
        // Without this check each frame would replace "late" with a new timer that again has to
        // wait for the next frame, and it would never fire.
        if (!scheduler.isScheduled("late", &b)) scheduler.schedule(note("late"), &b, 0, false, "late");
    });
    scheduler.update(0.1f);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(scheduler.isScheduled("late", &b));
    scheduler.update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"late"}));
}

TEST_F(SchedulerFixture, ATimerMayUnscheduleItselfAndAnUpdateMayReplaceItself) {
    scheduler.schedule(
        [this](float) {
            journal.push_back("self");
            scheduler.unschedule("self", &a);
        },
        &a, 0, false, "self");
    scheduler.scheduleUpdate(&b, 0, false, [this](float) {
        journal.push_back("update v1");
        scheduler.scheduleUpdate(&b, 0, false, note("update v2"));
    });
    for (int i = 0; i < 3; ++i) scheduler.update(0.1f);
    // In frame 1 the update runs and replaces itself, then the timer runs and removes itself. The
    // replacement does not run in that same frame; it gets frames 2 and 3.
    EXPECT_EQ(journal, (std::vector<std::string>{"update v1", "self", "update v2", "update v2"}));
}

TEST_F(SchedulerFixture, PausedTargetsStandStillAndResumeWhereTheyWere) {
    scheduler.schedule(note("tick"), &a, 0, 0, 0.3f, false, "once");
    scheduler.update(0.2f);
    scheduler.pauseTarget(&a);
    EXPECT_TRUE(scheduler.isTargetPaused(&a));
    // A whole second goes by while paused and must not count. The delay stands at 0.2 of 0.3 s, so
    // the first 0.05 after resuming is too little and the second one completes it.
    scheduler.update(1);
    EXPECT_TRUE(journal.empty());
    scheduler.resumeTarget(&a);
    scheduler.update(0.05f);
    EXPECT_TRUE(journal.empty());
    scheduler.update(0.05f);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(SchedulerFixture, TargetIsRetainedDuringItsCallback) {
    unsigned countDuringCall = 0;
    scheduler.schedule([&](float) { countDuringCall = a.getReferenceCount(); }, &a, 0, false, "k");
    scheduler.update(0.1f);
    EXPECT_EQ(countDuringCall, 2u);
    // Back to 1 although the timer is still scheduled: the reference is held only for the length
    // of the call. Whoever owns a target must therefore unschedule it before the target dies.
    EXPECT_EQ(a.getReferenceCount(), 1u);
}

TEST_F(SchedulerFixture, WorkPostedFromAnotherThreadRunsOnTheNextUpdate) {
    std::thread::id ranOn;
    std::thread worker(
        [&] { engine::MainThreadQueue::getInstance().post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    // After the join the task has surely been posted; the default id, which stands for no thread,
    // shows that it has not run yet.
    EXPECT_EQ(ranOn, std::thread::id());
    scheduler.update(0.1f);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(SchedulerFixture, TaskPostedDuringAFrameArrivesInALaterFrame) {
    int delivered = 0;
    scheduler.scheduleUpdate(&a, 0, false, [&](float) {
        // Stops posting once a task has arrived. The queue is shared by the whole process and the
        // task refers to a local variable, so none may be left over when the test ends.
        if (delivered == 0) engine::MainThreadQueue::getInstance().post([&] { ++delivered; });
    });
    scheduler.update(0.1f);
    EXPECT_EQ(delivered, 0);
    scheduler.update(0.1f);
    EXPECT_EQ(delivered, 1);
}
