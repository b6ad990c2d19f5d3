/*
 * Pins the prices of the three hints and the skip, and which of them a given balance can pay for.
 * The checks are plain calls with numbers, with no session or saved game involved.
 */
#include <gtest/gtest.h>

#include <vector>

#include "progress/CreditPrices.h"

TEST(CreditPrices, HintsCostFourFiveAndSixAndTheSkipEight) {
    struct Case {
        int hint;
        int price;
    };
    // Numbers outside 1 to 3 cost 0 instead of failing.
    const std::vector<Case> cases = {{1, 4}, {2, 5}, {3, 6}, {0, 0}, {4, 0}, {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(CreditPrices::hintPrice(c.hint), c.price) << "hint " << c.hint;
    EXPECT_EQ(CreditPrices::SKIP_PRICE, 8);
}

TEST(CreditPrices, ABalanceBuysWhatItCovers) {
    struct Case {
        int credits;
        bool hint1;
        bool hint2;
        bool hint3;
        bool skip;
    };
    // The rows sit on both sides of each price: 3 buys nothing, 4 buys hint 1 only, and 7 still
    // misses the skip that 8 allows.
    const std::vector<Case> cases = {
        {-5, false, false, false, false}, {0, false, false, false, false}, {3, false, false, false, false},
        {4, true, false, false, false},   {5, true, true, false, false},   {6, true, true, true, false},
        {7, true, true, true, false},     {8, true, true, true, true},     {100, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.credits);
        EXPECT_EQ(CreditPrices::canBuyHint(1, c.credits), c.hint1);
        EXPECT_EQ(CreditPrices::canBuyHint(2, c.credits), c.hint2);
        EXPECT_EQ(CreditPrices::canBuyHint(3, c.credits), c.hint3);
        EXPECT_EQ(CreditPrices::canSkip(c.credits), c.skip);
    }
}

TEST(CreditPrices, AHintThatDoesNotExistCannotBeBought) {
    // The price of such a hint is 0, which 1000 covers, so the refusal must come from the hint
    // number.
    for (const int hint : {0, 4, -1}) EXPECT_FALSE(CreditPrices::canBuyHint(hint, 1000)) << hint;
}

TEST(CreditPrices, HintOneBoughtWithNineLeavesTooLittleForHintThreeAndTheSkip) {
    // 9 - 4 = 5, exactly the price of hint 2 but short of 6 and 8.
    const int left = 9 - CreditPrices::hintPrice(1);
    EXPECT_TRUE(CreditPrices::canBuyHint(2, left));
    EXPECT_FALSE(CreditPrices::canBuyHint(3, left));
    EXPECT_FALSE(CreditPrices::canSkip(left));
}
