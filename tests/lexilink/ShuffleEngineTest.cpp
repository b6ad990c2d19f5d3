/*
 * Pins down the random numbers behind shuffling: a default-built engine must repeat a fixed
 * published sequence, and its range draws must stay within their bounds and reach each value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lexilink/ShuffleEngine.h"

using lexiLink::ShuffleEngine;

TEST(ShuffleEngine, FollowsTheMinimalStandardSequenceFromOne) {
    ShuffleEngine engine;
    const std::vector<std::uint32_t> expected = {48271, 182605794, 1291394886, 1914720637};
    for (std::uint32_t value : expected) EXPECT_EQ(engine.next(), value);
    // The well-known check value: the 10000th output from seed 1.
    ShuffleEngine counted;
    std::uint32_t value = 0;
    for (int i = 0; i < 10000; ++i) value = counted.next();
    EXPECT_EQ(value, 399268537u);
}

TEST(ShuffleEngine, DrawsStayInRangeAndReachBothEnds) {
    struct Case {
        int low;
        int high;
    };
    const std::vector<Case> cases = {{0, 1}, {0, 4}, {-3, 3}, {5, 5}, {7, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
        ShuffleEngine engine;
        const int top = std::max(c.low, c.high);
        // One counter per possible value, with low in slot 0. For -3..3 that is 7 slots and a draw
        // of 2 lands in slot 5; for the reversed 7..2, top becomes 7, so there is one slot and
        // each draw must be 7.
        std::vector<int> seen(static_cast<std::size_t>(top - c.low + 1), 0);
        for (int i = 0; i < 2000; ++i) {
            const int value = engine.intInRange(c.low, c.high);
            ASSERT_GE(value, c.low);
            ASSERT_LE(value, top);
            ++seen[static_cast<std::size_t>(value - c.low)];
        }
        if (c.high <= c.low) {
            EXPECT_EQ(seen[0], 2000);
        } else {
            for (int count : seen) EXPECT_GT(count, 0);
        }
    }
}
