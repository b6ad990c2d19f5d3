/*
 * Checks the counter of hidden cells: three are counted, then taken back one by one, and only the
 * last reports completion.
 */
#include <gtest/gtest.h>

#include "lexilink/LettersToAnswer.h"

using lexiLink::LettersToAnswer;

TEST(LettersToAnswer, OnlyTheLastHiddenCellCompletesTheLevel) {
    LettersToAnswer count;
    for (int i = 0; i < 3; ++i) count.sumLettersToAnswerCount();
    EXPECT_FALSE(count.subLettersToAnswerCount());
    EXPECT_FALSE(count.subLettersToAnswerCount());
    EXPECT_TRUE(count.subLettersToAnswerCount());
    EXPECT_EQ(count.count(), 0);
    // An extra reveal neither completes again nor drives the count negative.
    EXPECT_FALSE(count.subLettersToAnswerCount());
    EXPECT_EQ(count.count(), 0);
    // Counts one cell first, so the reset has something to clear.
    count.sumLettersToAnswerCount();
    count.reset();
    EXPECT_EQ(count.count(), 0);
    EXPECT_FALSE(count.subLettersToAnswerCount());
}
