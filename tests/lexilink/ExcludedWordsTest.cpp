/*
 * Checks the three tables of excluded word indexes and the lookup isExcludedWord that answers for
 * a language and an index.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "lexilink/ExcludedWords.h"

using namespace lexiLink::Words;

// With less_equal, is_sorted also fails when a neighbour equals the one before it, so a duplicate
// is caught as well as a wrong order.
TEST(ExcludedWords, ListsAreStrictlyAscendingAndCompleteToTheirLastEntry) {
    // A missing entry would leave a zero at the end of its table.
    EXPECT_TRUE(std::is_sorted(excludedWordsPt.begin(), excludedWordsPt.end(), std::less_equal<int>()));
    EXPECT_TRUE(std::is_sorted(excludedWordsEs.begin(), excludedWordsEs.end(), std::less_equal<int>()));
    EXPECT_TRUE(std::is_sorted(excludedWordsFr.begin(), excludedWordsFr.end(), std::less_equal<int>()));
    EXPECT_EQ(excludedWordsPt.front(), 2882);
    EXPECT_EQ(excludedWordsPt.back(), 5108);
    EXPECT_EQ(excludedWordsEs.front(), 1039);
    EXPECT_EQ(excludedWordsEs.back(), 7067);
    EXPECT_EQ(excludedWordsFr.front(), 171);
    EXPECT_EQ(excludedWordsFr.back(), 4748);
}

// 2882 is the first Portuguese entry, so it counts for "pt" but not for "es" or "it". "ptBR", "p"
// and "PT" show that the code must match in full and in lower case.
TEST(ExcludedWords, OnlyTheWholeCodeOfThreeLanguagesExcludes) {
    struct Case {
        const char* language;
        int index;
        bool excluded;
    };
    for (const Case& c : {Case{"pt", 2882, true}, Case{"pt", 4493, true}, Case{"pt", 10, false}, Case{"es", 7067, true},
                          Case{"es", 2882, false}, Case{"fr", 171, true}, Case{"fr", 4748, true},
                          Case{"it", 2882, false}, Case{"en", 171, false}, Case{"ptBR", 2882, false},
                          Case{"p", 2882, false}, Case{"", 2882, false}, Case{"PT", 2882, false}}) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.index);
        EXPECT_EQ(isExcludedWord(c.language, c.index), c.excluded);
    }
}
