/*
 * Checks that the shared random generator repeats from a seed, stays in range and spreads its
 * draws evenly. The generator is static state that earlier draws move on, so each test seeds it
 * first; with fixed seeds the statistical checks come out the same on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/base/RandomEngine.h"

using engine::RandomEngine;

TEST(RandomEngine, TheSameSeedGivesTheSameDraws) {
    // Mixes integers, a shuffle and a float into one list, so a single comparison shows that all
    // three draw from the seeded state.
    auto draws = [] {
        std::vector<int> values;
        for (int i = 0; i < 20; ++i) values.push_back(RandomEngine::intInRange(0, 1000));
        std::vector<int> order{1, 2, 3, 4, 5, 6, 7, 8};
        RandomEngine::shuffle(order);
        values.insert(values.end(), order.begin(), order.end());
        values.push_back(static_cast<int>(RandomEngine::float01() * 1e6f));
        return values;
    };
    RandomEngine::seed(1234);
    std::vector<int> first = draws();
    RandomEngine::seed(1234);
    EXPECT_EQ(draws(), first);
    RandomEngine::seed(4321);
    EXPECT_NE(draws(), first);
}

TEST(RandomEngine, IntegersStayInsideTheirRangeAndReachBothEnds) {
    struct Case {
        int low;
        int high;
    };
    // The last case is the whole int range, whose 2^32 values do not fit a 32-bit count. Its low
    // end is written as a subtraction because 2147483648 is no int literal.
    const Case cases[] = {{1, 3}, {0, 0}, {-5, 5}, {0, 3}, {-2147483647 - 1, 2147483647}};
    RandomEngine::seed(7);
    for (const auto& c : cases) {
        // Both start at the opposite end, so the first draw replaces them.
        int lowest = c.high;
        int highest = c.low;
        for (int i = 0; i < 2000; ++i) {
            int value = RandomEngine::intInRange(c.low, c.high);
            ASSERT_GE(value, c.low);
            ASSERT_LE(value, c.high);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        // Widened first, as the full range would overflow int. Only narrow ranges are sure enough
        // to hit both ends in 2000 draws.
        if (static_cast<long long>(c.high) - c.low < 100) {
            EXPECT_EQ(lowest, c.low) << c.low << ".." << c.high;
            EXPECT_EQ(highest, c.high) << c.low << ".." << c.high;
        }
    }
    EXPECT_EQ(RandomEngine::intInRange(5, 2), 5) << "an empty range gives its low end";
}

TEST(RandomEngine, SmallRangesAreDrawnEvenly) {
    RandomEngine::seed(99);
    std::map<int, int> counts;
    const int draws = 30000;
    for (int i = 0; i < draws; ++i) ++counts[RandomEngine::intInRange(1, 3)];
    for (int value = 1; value <= 3; ++value) {
        // 10000 expected, give or take 1000; the standard deviation is about 82, so only a real
        // bias fails.
        EXPECT_NEAR(counts[value], draws / 3, draws / 30) << value;
    }
}

TEST(RandomEngine, FloatsLieInTheHalfOpenUnitInterval) {
    RandomEngine::seed(3);
    for (int i = 0; i < 10000; ++i) {
        float value = RandomEngine::float01();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
    }
}

TEST(RandomEngine, ShuffleKeepsEveryItemAndReachesEveryOrder) {
    RandomEngine::seed(11);
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> items{1, 2, 3};
        RandomEngine::shuffle(items);
        ++orders[items];
    }
    EXPECT_EQ(orders.size(), 6u);
    // Six orders share 6000 shuffles, 1000 each; 150 is about five standard deviations.
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 150);
    std::vector<int> none;
    RandomEngine::shuffle(none);
    EXPECT_TRUE(none.empty());
}
