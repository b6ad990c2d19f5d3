/*
 * Runs parseLevelsInfo over a table of texts and compares the resulting map from position to
 * number.
 */
#include <gtest/gtest.h>

#include "bridge/LevelsInfo.h"

namespace {

struct LevelsCase {
    const char* text;
    std::map<int, int> expected;
};

// A comma completes an entry, so the 2 in [5,3,2] is dropped. An entry that is not a number, such
// as x, counts as 0 and keeps its position.
const LevelsCase levelsCases[] = {
    {"[5,3,2,]", {{0, 5}, {1, 3}, {2, 2}}},
    {"[5,3,2]", {{0, 5}, {1, 3}}},
    {"[]", {}},
    {"", {}},
    {"[ 7, 9,]", {{0, 7}, {1, 9}}},
    {"[50,12,]", {{0, 50}, {1, 12}}},
    {"5,3,", {{0, 5}, {1, 3}}},
    {"[4,x,,]", {{0, 4}, {1, 0}, {2, 0}}},
    {"[1,2,]3,4,]", {{0, 1}, {1, 2}}},
    {"noise[1,[2,", {{0, 1}, {1, 0}}},
    {"[-3,+8,]", {{0, -3}, {1, 8}}},
};

}  // namespace

TEST(LevelsInfo, ParsesEveryCommaTerminatedEntryBetweenTheBrackets) {
    for (const LevelsCase& levelsCase : levelsCases) {
        EXPECT_EQ(parseLevelsInfo(levelsCase.text), levelsCase.expected) << "text: " << levelsCase.text;
    }
}
