/*
 * Checks scroll motion along one axis on its own, without a view or touches. A test sets a range
 * and a start offset, applies a drag, a release or a timed scroll, and then moves time on with
 * step. The cases pin down how a drag slows past an end, where each motion comes to rest and when
 * isMoving turns false.
 */
#include <gtest/gtest.h>

#include "engine/ui/ScrollMotion.h"

namespace {

using engine::ScrollMotion;

// The range is set before the jump because the offset is held to it: with limits of 20 and -40, a
// jump to 0 ends at 20.
ScrollMotion motionIn(float minimum, float maximum, float offset, bool bounce = true) {
    ScrollMotion motion;
    motion.setRange(minimum, maximum);
    motion.setBounceEnabled(bounce);
    motion.jumpTo(offset);
    return motion;
}

void stepFor(ScrollMotion& motion, float seconds, float dt = 1.0f / 60) {
    // Repeated sums of 1/60 can land a hair short of the wanted time; the margin keeps such a
    // shortfall from adding a step.
    for (float t = 0; t < seconds - 1e-6f; t += dt) motion.step(dt);
}

}  // namespace

TEST(ScrollMotion, DragsMoveTheContentAndMeetResistancePastTheEnds) {
    struct Case {
        const char* what;
        bool bounce;
        float start;
        float delta;
        float expected;
    };
    const Case cases[] = {
        {"inside", true, -50, 20, -30},
        {"past the top with bounce", true, -10, 30, 10},  // 10 free, then 20 at half
        {"past the top without bounce", false, -10, 30, 0},
        {"past the bottom with bounce", true, -90, -30, -110},
        {"past the bottom without bounce", false, -90, -30, -100},
    };
    for (const auto& c : cases) {
        auto motion = motionIn(-100, 0, c.start, c.bounce);
        // Big moves arrive as several small ones, as touch moves do.
        for (int i = 0; i < 30; ++i) motion.dragBy(c.delta / 30);
        EXPECT_NEAR(motion.getOffset(), c.expected, 1e-3) << c.what;
        // A single move has to be split where it crosses the end: from -10, halving all 30 points
        // would give 5 instead of 10.
        auto single = motionIn(-100, 0, c.start, c.bounce);
        single.dragBy(c.delta);
        EXPECT_NEAR(single.getOffset(), c.expected, 1e-3) << c.what << " in one move";
    }
}

TEST(ScrollMotion, ReleasedPastAnEndItSettlesOnThatEnd) {
    for (float overshoot : {25.0f, -125.0f}) {
        auto motion = motionIn(-100, 0, -50);
        // Aims at 25 or -125 as if the drag were free. The last 25 points count half, so the
        // content really stops at 12.5 or -112.5.
        motion.dragBy(overshoot - motion.getOffset());
        motion.release(0);
        ASSERT_TRUE(motion.isMoving());
        float expectedEnd = overshoot > 0 ? 0 : -100;
        stepFor(motion, ScrollMotion::BOUNCE_BACK_TIME / 2);
        EXPECT_NE(motion.getOffset(), expectedEnd);
        // With the half already spent, this makes one and a half bounce times, which leaves room
        // for frame rounding.
        stepFor(motion, ScrollMotion::BOUNCE_BACK_TIME);
        EXPECT_FLOAT_EQ(motion.getOffset(), expectedEnd);
        EXPECT_FALSE(motion.isMoving());
    }
}

TEST(ScrollMotion, ScrollToReachesTheClampedTargetOnTime) {
    struct Case {
        const char* what;
        float target;
        bool attenuated;
        float atHalfTime;
        float end;
    };
    const Case cases[] = {
        {"linear", -80, false, -40, -80},
        {"attenuated", -80, true, -70, -80},  // cubic ease-out is 7/8 of the way at half time
        {"beyond the end", -500, false, -50, -100},
    };
    for (const auto& c : cases) {
        auto motion = motionIn(-100, 0, 0);
        // The target is clamped before the timing starts: -500 becomes -100, so half the time
        // gives -50 and not -250.
        motion.scrollTo(c.target, 1.0f, c.attenuated);
        stepFor(motion, 0.5f, 0.25f);
        EXPECT_NEAR(motion.getOffset(), c.atHalfTime, 1e-3) << c.what;
        stepFor(motion, 0.5f, 0.25f);
        EXPECT_FLOAT_EQ(motion.getOffset(), c.end) << c.what;
        EXPECT_FALSE(motion.isMoving()) << c.what;
    }
    auto now = motionIn(-100, 0, 0);
    // A duration of zero arrives at once, with no step needed.
    now.scrollTo(-30, 0, true);
    EXPECT_FLOAT_EQ(now.getOffset(), -30);
}

// Frame lengths add up to a duration only within rounding: the last frame must still end the scroll.
TEST(ScrollMotion, AScrollEndsOnTheFrameItsTimeRunsOut) {
    for (float duration : {0.3f, 1.0f, 2.0f}) {
        SCOPED_TRACE(duration);
        auto motion = motionIn(-100, 0, 0);
        motion.scrollTo(-60, duration, true);
        // Adding 0.5 rounds to the nearest whole frame, so 0.3 seconds gives 18 frames even if the
        // product falls just below.
        const int frames = static_cast<int>(duration * 60 + 0.5f);
        for (int i = 1; i < frames; ++i) motion.step(1.0f / 60);
        // One frame before the end it must still be running, so finishing early fails as well.
        EXPECT_TRUE(motion.isMoving());
        motion.step(1.0f / 60);
        EXPECT_FALSE(motion.isMoving());
        EXPECT_FLOAT_EQ(motion.getOffset(), -60);
    }
}

TEST(ScrollMotion, AFlingSlowsDownAndBouncesAtAnEnd) {
    auto free = motionIn(-1000, 0, -500);
    // A negative speed heads for the minimum. The range is wide enough that the fling dies out
    // before it reaches -1000.
    free.release(-200);
    stepFor(free, 0.5f);
    float afterHalf = free.getOffset();
    EXPECT_LT(afterHalf, -500);
    stepFor(free, 10);
    EXPECT_FALSE(free.isMoving());
    EXPECT_GT(free.getOffset(), -1000);
    EXPECT_LT(free.getOffset(), afterHalf);

    auto intoEnd = motionIn(-100, 0, -10);
    // Starting 10 points from the end, this fling runs past it and has to turn into a bounce that
    // settles on 0.
    intoEnd.release(2000);
    stepFor(intoEnd, 2);
    EXPECT_FLOAT_EQ(intoEnd.getOffset(), 0);
    EXPECT_FALSE(intoEnd.isMoving());

    auto slow = motionIn(-100, 0, -10);
    // Below the stop speed and inside the range, a release starts no motion at all.
    slow.release(ScrollMotion::FLING_STOP_SPEED / 2);
    EXPECT_FALSE(slow.isMoving());
}

TEST(ScrollMotion, ContentShorterThanTheViewHasOnePlace) {
    // The minimum lies above the maximum here, so the range shrinks to the minimum and 20 is the
    // only resting place.
    auto motion = motionIn(20, -40, 0);
    EXPECT_FLOAT_EQ(motion.getMaximum(), 20);
    EXPECT_FLOAT_EQ(motion.getOffset(), 20);
    motion.dragBy(-5);
    motion.release(0);
    stepFor(motion, 1);
    EXPECT_FLOAT_EQ(motion.getOffset(), 20);
}
